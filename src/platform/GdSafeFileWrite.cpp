#include "platform/GdSafeFileWrite.h"

#include "platform/GdError.h"
#include "platform/GdFileStream.h"
#include "platform/GdProgress.h"
#include "platform/TextCodec.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Refuse(const std::string& Path) { throw EGdError(u"无法写入文件 " + Utf8ToWide(Path)); }

// The file a save replaces: the target of a symbolic link, else the path itself.
std::string ResolveTarget(const std::string& Path)
{
    char resolved[PATH_MAX];
    struct stat info {};
    if (::lstat(Path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(Path.c_str(), resolved))
        return resolved;
    return Path;
}

std::string DirectoryOf(const std::string& Path)
{
    const auto slash = Path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

// Creates a new file next to Target under a name nobody else holds; the mode 0666 lets the
// umask decide, as for any new file.
int CreateTemporary(const std::string& Target, std::string& Name)
{
    const auto slash = Target.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? std::string() : Target.substr(0, slash + 1)) + "." +
                               Target.substr(slash == std::string::npos ? 0 : slash + 1) + ".saving-";
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        Name = prefix + std::to_string(device() % 1000000000u);
        const int fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void SyncDirectory(const std::string& Directory)
{
    const int fd = ::open(Directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // the rename is durable once the directory is; a failure here loses nothing
    ::close(fd);
}

class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& Target) : FFd(CreateTemporary(Target, FName)) {}
    ~TTemporaryFile()
    {
        if (FFd >= 0) ::close(FFd);
        if (!FKept) ::unlink(FName.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    bool IsOpen() const { return FFd >= 0; }
    const std::string& Name() const { return FName; }
    int Descriptor() const { return FFd; }
    bool Close()
    {
        const int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0;
    }
    bool RenameTo(const std::string& Target)
    {
        FKept = ::rename(FName.c_str(), Target.c_str()) == 0;
        return FKept;
    }

private:
    std::string FName;
    int FFd;
    bool FKept = false;
};

// Replaces the file at Path with what Write puts into a temporary file beside it.
void ReplaceSafely(const std::string& Path, const std::function<void(TTemporaryFile& Temporary)>& Write)
{
    const std::string target = ResolveTarget(Path);
    std::optional<mode_t> keptMode;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) Refuse(Path);
        keptMode = info.st_mode & 07777;
    }
    TTemporaryFile temporary(target);
    if (!temporary.IsOpen()) Refuse(Path);
    try {
        Write(temporary);
    } catch (const EGdCancelled&) {
        throw; // the user stopped the save: the temporary goes, nothing to report
    } catch (...) {
        Refuse(Path);
    }
    if (keptMode && ::fchmod(temporary.Descriptor(), *keptMode) != 0) Refuse(Path);
    if (!temporary.Close() || !temporary.RenameTo(target)) Refuse(Path);
    SyncDirectory(DirectoryOf(target));
}

} // namespace

void SaveFileSafely(const std::string& Path, const std::function<void(TGdStream& Out)>& WriteContent)
{
    ReplaceSafely(Path, [&](TTemporaryFile& Temporary) {
        TGdFileStream stream(Temporary.Descriptor());
        WriteContent(stream);
        stream.Sync();
    });
}

void SaveFileSafelyByName(const std::string& Path, const std::function<void(const std::string& TemporaryPath)>& WriteFile)
{
    ReplaceSafely(Path, [&](TTemporaryFile& Temporary) {
        WriteFile(Temporary.Name());
        if (::fsync(Temporary.Descriptor()) != 0) Refuse(Path);
    });
}
