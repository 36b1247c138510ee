#pragma once

#include "platform/GdStream.h"

#include <functional>
#include <string>

// Saves a file so that a failed or interrupted save never destroys the previous one: the content
// goes to a temporary file in the target's directory, is flushed to the disk and renamed over the
// target. The target keeps its permissions (a new file gets 0666 less the umask); a symbolic link
// keeps pointing at the file it names, which is replaced. On any failure, including an exception
// from WriteContent, the temporary file is removed, the target stays as it was and EGdError
// "无法写入文件 " + Path is raised; a save the user stopped (EGdCancelled) raises that instead.
void SaveFileSafely(const std::string& Path, const std::function<void(TGdStream& Out)>& WriteContent);
// The same for a writer that opens a file by its name (a toolkit's printer): WriteFile writes the
// whole content into the temporary file named TemporaryPath, which it may truncate.
void SaveFileSafelyByName(const std::string& Path, const std::function<void(const std::string& TemporaryPath)>& WriteFile);
