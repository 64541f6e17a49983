#include "engine/core/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

MappedFile::MappedFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            data_ = p;
            size_ = static_cast<size_t>(st.st_size);
        }
    }
    // The mapping keeps the file's pages; the descriptor is not needed for it.
    close(fd);
}

MappedFile::~MappedFile() {
    if (data_) munmap(data_, size_);
}

}  // namespace engine
