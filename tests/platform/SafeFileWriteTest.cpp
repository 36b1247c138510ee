/*
 * Tests saving by writing a temporary file and then replacing the target, so the old file survives
 * a failing writer, a user stop or the process ending mid-write. Other tests cover kept
 * permissions, umask permissions for new files, saving through a symbolic link and refused paths.
 * TGdFileStream is checked by writing and reading back one file. TTempDirTest supplies Dir, which
 * ends in a separator since paths are built by concatenation, plus the Write and Read helpers.
 */
#include "platform/GdError.h"
#include "platform/GdFileStream.h"
#include "platform/GdProgress.h"
#include "platform/GdSafeFileWrite.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SafeFileWrite : public TTempDirTest {
protected:
    void SetUp() override
    {
        TTempDirTest::SetUp();
        Target = Dir + "book.vela";
    }

    static void WriteText(TGdStream& Out, const std::string& Text) { Out.Write(Text.data(), Text.size()); }
    static mode_t ModeOf(const std::string& Path)
    {
        struct stat info {};
        EXPECT_EQ(::stat(Path.c_str(), &info), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
        return info.st_mode & 07777;
    }
    // Counts every entry in Dir, so a temporary left beside the target shows up as a second entry.
    std::size_t EntryCount() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Dir), {}));
    }

    std::string Target;
};

TEST_F(SafeFileWrite, ReplacesTheTargetWithTheWrittenBytes)
{
    Write("book.vela", "old content that is longer");
    SaveFileSafely(Target, [](TGdStream& Out) { WriteText(Out, "new"); });
    EXPECT_EQ(Read(Target), "new");
    EXPECT_EQ(EntryCount(), 1u);
}

// A writer failing after some bytes (at the start, mid-buffer, past one buffer) leaves the old
// file whole, no temporary behind, and says which file could not be written.
TEST_F(SafeFileWrite, FailureAfterSomeBytesKeepsTheOldFile)
{
    // The writer throws a plain std::runtime_error; the save must turn it into an EGdError naming
    // the target, or it escapes the catch and fails the test.
    for (const std::size_t failAfter : {std::size_t{0}, std::size_t{10}, std::size_t{1} << 20}) {
        Write("book.vela", "previous");
        try {
            SaveFileSafely(Target, [&](TGdStream& Out) {
                WriteText(Out, std::string(failAfter, 'x'));
                throw std::runtime_error("disk trouble");
            });
            ADD_FAILURE() << "the failed save was reported as done";
        } catch (const EGdError& error) {
            EXPECT_EQ(error.Message(), u"无法写入文件 " + WideString(Target.begin(), Target.end()));
        }
        EXPECT_EQ(Read(Target), "previous") << failAfter;
        EXPECT_EQ(EntryCount(), 1u) << failAfter;
    }
}

// A save the user stops keeps the old file and no temporary, and is reported as stopped, not failed.
TEST_F(SafeFileWrite, StoppedSaveKeepsTheOldFile)
{
    // The byName form hands the writer a temporary path to open itself instead of a stream; in
    // both forms the cancellation must come out as EGdCancelled.
    for (const bool byName : {false, true}) {
        Write("book.vela", "previous");
        EXPECT_THROW(byName ? SaveFileSafelyByName(Target, [](const std::string& Temporary) {
            std::ofstream(Temporary) << "partial";
            throw EGdCancelled();
        })
                            : SaveFileSafely(Target, [](TGdStream& Out) {
                                  WriteText(Out, "partial");
                                  throw EGdCancelled();
                              }),
                     EGdCancelled);
        EXPECT_EQ(Read(Target), "previous");
        EXPECT_EQ(EntryCount(), 1u);
    }
}

TEST_F(SafeFileWrite, ProcessKilledMidWriteKeepsTheOldFile)
{
    Write("book.vela", "previous");
    // The child calls _exit inside the writer, so no unwinding or destructors run and the save
    // never finishes; _exit(1) is reached only if SaveFileSafely returns. The parent checks just
    // the file, not the exit status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveFileSafely(Target, [](TGdStream& Out) {
            Out.Write(std::string(1 << 20, 'x').data(), 1 << 20);
            ::_exit(0); // the process ends in the middle of the save
        });
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(Read(Target), "previous");
}

TEST_F(SafeFileWrite, KeepsThePermissionsOfTheReplacedFile)
{
    Write("book.vela", "previous");
    // A mode other than the usual default shows that the replacement takes the old file's mode.
    ASSERT_EQ(::chmod(Target.c_str(), 0640), 0);
    SaveFileSafely(Target, [](TGdStream& Out) { WriteText(Out, "new"); });
    EXPECT_EQ(ModeOf(Target), 0640u);
}

TEST_F(SafeFileWrite, NewFileGetsTheUmaskPermissions)
{
    // umask 027 removes group write and every bit for others; it is process-wide, so it is
    // restored right after the save.
    const mode_t previous = ::umask(027);
    SaveFileSafely(Target, [](TGdStream& Out) { WriteText(Out, "new"); });
    ::umask(previous);
    EXPECT_EQ(ModeOf(Target), 0640u);
}

TEST_F(SafeFileWrite, SymbolicLinkKeepsPointingAtTheSavedFile)
{
    const std::string real = Dir + "real.vela";
    const std::string link = Dir + "link.vela";
    Write("real.vela", "previous");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    // Saving through the link must write its target and leave the link itself in place.
    SaveFileSafely(link, [](TGdStream& Out) { WriteText(Out, "new"); });
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(real), "new");
}

TEST_F(SafeFileWrite, UnwritablePlacesAreRefused)
{
    // A path under a missing directory, and a directory itself as the target.
    for (const std::string& path : {Dir + "missing/book.vela", Dir}) {
        EXPECT_THROW(SaveFileSafely(path, [](TGdStream& Out) { WriteText(Out, "new"); }), EGdError) << path;
    }
}

TEST(FileStream, WritesAndReadsBackThroughOneDescriptor)
{
    // The process id in the name keeps parallel test runs from sharing a file.
    const std::string path = testing::TempDir() + "file_stream_" + std::to_string(::getpid()) + ".bin";
    {
        TGdFileStream out(path, TGdFileStream::fmCreate);
        out.WriteInt32(-2);
        out.Write(std::string(300000, 'y').data(), 300000);
        out.WriteByte(7);
        out.Flush();
        // 4 + 300000 + 1 = 300005 bytes.
        EXPECT_EQ(out.GetPosition(), 300005u);
    }
    TGdFileStream in(path, TGdFileStream::fmOpenRead);
    EXPECT_EQ(in.GetSize(), 300005u);
    EXPECT_EQ(in.ReadInt32(), -2);
    std::string middle(300000, '\0');
    in.ReadBuffer(middle.data(), middle.size());
    EXPECT_EQ(middle, std::string(300000, 'y'));
    EXPECT_EQ(in.ReadByte(), 7);
    EXPECT_EQ(in.Remaining(), 0u);
    // Reading past the end throws EGdStreamError, and so does opening a removed file for reading.
    EXPECT_THROW(in.ReadByte(), EGdStreamError);
    std::filesystem::remove(path);
    EXPECT_THROW(TGdFileStream(path, TGdFileStream::fmOpenRead), EGdStreamError);
}

} // namespace
