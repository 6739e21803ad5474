/*
 * Keeps blocks of bytes in one unnamed file and hands them back by offset and size.
 * SpillFile::append() puts each block at the running end, size_, and the offset it gives is what a
 * later read() needs. Reads and writes name their own position, so there is no shared file cursor
 * for them to disturb. EntryBytes::get() hides whether an entry sits in memory or in the file.
 */
#include "engine/packs/SpillFile.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tt {

namespace {

std::string system_reason() {
    return std::strerror(errno);
}

// A file with no name in `folder`: one the system can make nameless from the start, else one
// made with a name that is removed at once.
int nameless_file(const std::filesystem::path& folder) {
#if defined(O_TMPFILE)
    // Where the folder's file system cannot make nameless files this open fails, and the named way
    // below is tried.
    if (const int nameless = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        nameless >= 0) {
        return nameless;
    }
#endif
    std::string pattern = (folder / "pack-XXXXXX").string();
    // Writes the chosen name over the X's in pattern, so the unlink that follows removes the very
    // file made here.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::unlink(pattern.c_str());
    }
    return fd;
}

}  // namespace

std::shared_ptr<SpillFile> SpillFile::create(const std::filesystem::path& folder,
                                             std::string* why) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const int fd = nameless_file(folder);
    if (fd < 0) {
        *why = "no file for the pack's pictures in " + folder.string() + ": " + system_reason();
        return nullptr;
    }
    return std::shared_ptr<SpillFile>(new SpillFile(fd));
}

SpillFile::~SpillFile() {
    ::close(fd_);
}

bool SpillFile::append(std::span<const std::byte> bytes, std::uint64_t* offset, std::string* why) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + written, bytes.size() - written,
                                   static_cast<off_t>(size_ + written));
        // A signal that interrupts the write before any byte went out is no failure: the same
        // piece is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *why = "cannot keep it on the disk: " + system_reason();
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    *offset = size_;
    // Moves only once the whole block is written, so after a failed append the next one writes
    // over the partial bytes. With size_ at 10, a block of 5 gives offset 10 and leaves size_ at
    // 15.
    size_ += bytes.size();
    return true;
}

std::shared_ptr<const std::vector<std::byte>> SpillFile::read(std::uint64_t offset,
                                                              std::size_t size,
                                                              std::string* why) const {
    auto bytes = std::make_shared<std::vector<std::byte>>(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n =
            ::pread(fd_, bytes->data() + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ends before `size` bytes were got; a merely short read goes round
        // the loop for the rest.
        if (n <= 0) {
            *why = n < 0 ? "cannot read it back from the disk: " + system_reason()
                         : std::string("its bytes on the disk end early");
            return nullptr;
        }
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

std::shared_ptr<const std::vector<std::byte>> EntryBytes::get(std::string* why) const {
    if (held_) {
        return held_;
    }
    if (file_) {
        return file_->read(offset_, size_, why);
    }
    *why = "no bytes";
    return nullptr;
}

}  // namespace tt
