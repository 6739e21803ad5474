#pragma once

#include <filesystem>
#include <string>

namespace tt {

// The store's file and the files SQLite keeps beside it: the write-ahead log (-wal), its
// shared-memory index (-shm) and the rollback journal (-journal).
inline constexpr const char* store_side_suffixes[] = {"-wal", "-shm", "-journal"};

// Why something at path keeps it from being opened as a file: it exists and is no regular
// file (a FIFO, whose open would wait for a writer for ever; a folder; a device; a socket).
// "" for a regular file or nothing at all. Links are followed, as SQLite follows them.
std::string odd_file(const std::filesystem::path& path);

// The same for a file already open, by its fstat mode; name names it in the answer.
std::string odd_file(const std::string& name, unsigned mode);

// The first odd_file among the store's side files, or "".
std::string odd_side_file(const std::filesystem::path& store_file);

}  // namespace tt
