#pragma once
// The scripted player of the scenario runner: whole runs played headless through the game's own
// input, one JSON line per run.
//
//   game_scenario --autoplay N [--seed S] [--data-dir DIR] [--max-rss-growth F] [--report-saves]
//                 [--fault full|readonly|vanish] [--verbose]
//   game_scenario --kill-test K [--seed S] [--data-dir DIR]
namespace forgerun::scenario {

// argv[1] is "--autoplay" or "--kill-test"; returns the exit status.
int AutoplayMain(int argc, char** argv);

}  // namespace forgerun::scenario
