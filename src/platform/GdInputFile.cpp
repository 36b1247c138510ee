#include "platform/GdInputFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WideString Number(std::uint64_t value)
{
    const std::string text = std::to_string(value);
    return WideString(text.begin(), text.end());
}

WideString ReasonOf(int error)
{
    switch (error) {
    case ENOENT: return u"文件不存在";
    case EACCES:
    case EPERM: return u"没有读取权限";
    case EISDIR: return u"这是一个目录, 不是文件";
    case ENOMEM: return u"内存不足";
    default: return u"系统错误 " + Number(static_cast<std::uint64_t>(error));
    }
}

[[noreturn]] void Fail(WideStringView what) { throw EGdError(WideString(what)); }

[[noreturn]] void TooLarge(std::uint64_t limit) { Fail(u"文件太大, 最多读取 " + Number(limit >> 20) + u" MiB"); }

class TDescriptor {
public:
    explicit TDescriptor(int fd) : FFd(fd) {}
    ~TDescriptor() { ::close(FFd); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Reads into bytes from offset until it is full or the input ends; returns the bytes read.
std::size_t ReadUpTo(int fd, std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    while (offset < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + offset, bytes.size() - offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(u"读取失败: " + ReasonOf(errno));
        if (n == 0) break;
        offset += static_cast<std::size_t>(n);
    }
    return offset;
}

// The head first, checked, then the rest: capacity grows with what really arrives, so neither a
// claimed size nor an endless stream decides the memory taken.
std::vector<std::uint8_t> ReadAll(int fd, std::uint64_t expected, const TGdInputFileRules& rules)
{
    std::vector<std::uint8_t> bytes(rules.HeadSize);
    std::size_t size = ReadUpTo(fd, bytes, 0);
    bytes.resize(size);
    if (rules.CheckHead) rules.CheckHead(bytes);
    if (size < rules.HeadSize) return bytes;
    bytes.resize(static_cast<std::size_t>(std::max<std::uint64_t>(expected, size + 65536)));
    for (;;) {
        size = ReadUpTo(fd, bytes, size);
        if (size < bytes.size()) break;
        if (size > rules.MaxSize) TooLarge(rules.MaxSize);
        bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(2 * bytes.size(), rules.MaxSize + 1)));
    }
    bytes.resize(size);
    return bytes;
}

} // namespace

std::vector<std::uint8_t> ReadInputDescriptor(int fd, const TGdInputFileRules& rules)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) Fail(ReasonOf(errno));
    if (S_ISDIR(info.st_mode)) Fail(ReasonOf(EISDIR));
    const bool regular = S_ISREG(info.st_mode);
    const std::uint64_t size = regular ? static_cast<std::uint64_t>(info.st_size) : 0;
    if (size > rules.MaxSize) TooLarge(rules.MaxSize);
    // A regular file read whole stops one byte past its size, to notice a file growing meanwhile.
    return ReadAll(fd, regular ? size + 1 : 0, rules);
}

std::vector<std::uint8_t> ReadInputFile(const std::string& path, const TGdInputFileRules& rules)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(u"无法打开: " + ReasonOf(errno));
    const TDescriptor descriptor(fd);
    return ReadInputDescriptor(descriptor.Get(), rules);
}
