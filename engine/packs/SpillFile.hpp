#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tt {

// A file without a name in a folder of the game's, that a pack's checked entries are written
// to once, so that the pictures' bytes wait on the disk (or in the system's file cache, which
// the system may drop) instead of in the game's memory: the worker reads an entry back when it
// decodes its picture. The file goes with the last holder. Appends come from one thread; reads
// may come from any, at once.
class SpillFile {
public:
    // Null, with the reason, when no such file can be made there.
    static std::shared_ptr<SpillFile> create(const std::filesystem::path& folder, std::string* why);
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // Writes `bytes` at the end; gives where they start, or false with the reason.
    bool append(std::span<const std::byte> bytes, std::uint64_t* offset, std::string* why);
    // Reads `size` bytes from `offset`; null with the reason when they cannot all be read.
    std::shared_ptr<const std::vector<std::byte>> read(std::uint64_t offset, std::size_t size,
                                                       std::string* why) const;

private:
    explicit SpillFile(int fd) : fd_(fd) {}

    int fd_;
    std::uint64_t size_ = 0;
};

// The bytes of one pack entry, held in memory or in a SpillFile.
class EntryBytes {
public:
    EntryBytes() = default;
    explicit EntryBytes(std::shared_ptr<const std::vector<std::byte>> held)
        : held_(std::move(held)), size_(held_ ? held_->size() : 0) {}
    EntryBytes(std::shared_ptr<const SpillFile> file, std::uint64_t offset, std::size_t size)
        : file_(std::move(file)), offset_(offset), size_(size) {}

    explicit operator bool() const { return held_ != nullptr || file_ != nullptr; }
    std::size_t size() const { return size_; }
    // The bytes kept in memory (0 when they wait in a file).
    std::size_t bytes_in_memory() const { return held_ ? size_ : 0; }
    // The bytes: those held, or a fresh copy read from the file; null with the reason.
    std::shared_ptr<const std::vector<std::byte>> get(std::string* why) const;

private:
    std::shared_ptr<const std::vector<std::byte>> held_;
    std::shared_ptr<const SpillFile> file_;
    std::uint64_t offset_ = 0;
    std::size_t size_ = 0;
};

}  // namespace tt
