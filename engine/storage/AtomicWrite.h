#pragma once
// Replaces a file so that a crash at any moment leaves either the old contents or the new ones:
// write "<dir>/.<name>.tmp" (made afresh, never through a link), fsync it, rename it over the
// target, fsync the directory. Missing folders are made (and their parents fsynced). On failure
// throws SaveFileIoError, removes the temporary file and leaves the target as it was. Once it
// returns, the data is on disk.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// `label` names the file in errors (defaults to the path).
void AtomicWriteFile(const std::filesystem::path& target, std::string_view bytes, std::string_view label = {});

// Removes a file durably; a missing file is not an error.
void DurableRemoveFile(const std::filesystem::path& target, std::string_view label = {});

// The whole file, or nothing when it does not exist; a file larger than maxBytes is reported
// through `tooLarge` rather than read. Only a regular file is read, and the open never blocks (a
// named pipe in its place cannot hang the caller); anything else, and other failures, throw
// SaveFileIoError saying what stands at the path.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, bool& tooLarge,
                                         std::string_view label = {});

// The temporary name AtomicWriteFile uses for a target.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target);

// Tests: every ReadWholeFile of a path for which `fault` returns an error fails with it, as if the
// system had refused the read (EIO, EMFILE, EACCES even as root). An empty function clears it.
using ReadFault = std::function<std::error_code(const std::filesystem::path&)>;
void SetReadFaultForTesting(ReadFault fault);

// Tests: every AtomicWriteFile and DurableRemoveFile of a path for which `fault` returns an error
// fails with it before the disk is touched, as if the system had refused it (EROFS, ENOSPC even as
// root). An empty function clears it.
using WriteFault = std::function<std::error_code(const std::filesystem::path&)>;
void SetWriteFaultForTesting(WriteFault fault);

// Tests: told of each change to a file, once as it starts (`committed` false) and once it is on
// disk (`committed` true): the target and its new bytes, or nothing for a removal. A failed change
// is told only as it starts. An empty function clears it.
using WriteObserver =
    std::function<void(const std::filesystem::path&, std::optional<std::string_view> bytes, bool committed)>;
void SetWriteObserverForTesting(WriteObserver observer);

}  // namespace engine
