#pragma once
#include <cstddef>
#include <string>

namespace engine {

// A file's bytes, read-only, mapped into memory rather than read: nothing is copied, and only
// the pages that are touched are read from the disk (a CJK font is megabytes, of which a frame
// needs a few tables and glyphs). Empty when the file cannot be opened or mapped.
class MappedFile {
  public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return data_; }
    size_t size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }

  private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace engine
