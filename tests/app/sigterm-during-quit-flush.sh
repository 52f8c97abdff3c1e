#!/usr/bin/env bash
# SIGTERM while the quit's session upload meets a server that answers a byte at a time: the game
# ends within its bounded quit flush, not when the server lets go. The server (openssl s_server, a
# certificate made here and trusted through SSL_CERT_FILE) dribbles for 60 s; the game must be gone
# long before. Usage: sigterm-during-quit-flush.sh FORGERUN
set -uo pipefail
game_bin=$1
dir=$(mktemp -d)
server=""
game=""
cleanup() {
  [[ -n "$game" ]] && kill -KILL "$game" 2>/dev/null
  [[ -n "$server" ]] && kill "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- game log"; tail -20 "$dir/game.log"; echo "--- server log"; head -c 600 "$dir/server.log"; exit 1; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/key.pem" -out "$dir/cert.pem" -days 1 \
  -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null || fail "no certificate"
# One byte every 0.2 s for 60 s, once a client is there.
( for _ in $(seq 300); do printf x; sleep 0.2; done ) |
  openssl s_server -accept 127.0.0.1:0 -cert "$dir/cert.pem" -key "$dir/key.pem" -naccept 1 >"$dir/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^ACCEPT 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$dir/server.log")
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || fail "the server did not start"

printf '{"gameZpId":"test-game","URL_PROD":"https://127.0.0.1:%s/v"}\n' "$port" >"$dir/sdk.json"
SSL_CERT_FILE="$dir/cert.pem" "$game_bin" --headless --seed 1 --data-dir "$dir/data" --sdk-config "$dir/sdk.json" \
  >"$dir/game.log" 2>&1 &
game=$!
# Booted: the game and its SDK run.
for _ in $(seq 300); do
  grep -q "GameInstaller InstallBindings" "$dir/game.log" && break
  kill -0 "$game" 2>/dev/null || fail "the game ended by itself"
  sleep 0.1
done
sleep 2
kill -TERM "$game"
start=$(now_ms)
# The session upload reaches the server while the game quits.
for _ in $(seq 100); do
  grep -q "POST /v6/analytics/session" "$dir/server.log" && break
  sleep 0.05
done
grep -q "POST /v6/analytics/session" "$dir/server.log" || fail "the session never reached the server"
for _ in $(seq 400); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$game" 2>/dev/null && fail "the game still runs $(( $(now_ms) - start )) ms after SIGTERM, held by the server"
wait "$game"
code=$?
elapsed=$(( $(now_ms) - start ))
game=""
echo "forgerun ended $elapsed ms after SIGTERM (exit $code; the quit flush is bounded at 2000 ms; the server would dribble for 60 s)"
[[ $code -eq 0 ]] || fail "exit code $code"
