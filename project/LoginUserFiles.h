#pragma once
// The runtime users' list files (".dklin") and the per-user runtime files
// kept beside them.
//
// A user list file is an object-stream file: the "MMI File" header of the
// project kind, the user count as a 32-bit integer, then each user as an
// object pointer, in list order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TLoginUser;

using TLoginUserList = std::vector<std::unique_ptr<TLoginUser>>;

// Reads the user list file into users. The whole file is read into a list
// of its own first, so users changes only when every user arrived: false,
// users as they were, when no project is open, the file cannot be opened,
// its header is refused (the header check tells why), it predates the user
// lists ("A8.3a"), or its count or a user is damaged or cut short. Only the
// header check tells anything; the caller tells the rest. The version of
// the file being read is afterwards what it was.
bool ReadUserFile(const char* path, TLoginUserList& users);

// Writes the users as the file at path through the file-operation layer, so
// that a failure leaves the old file as it was. A failure is told with the
// system's reason, and answers false.
bool WriteUserFile(const char* path, const TLoginUserList& users);

// Deletes the user's runtime file in every user-file folder. A file that
// cannot be deleted is told with the system's reason; a missing one is
// already deleted.
void DeleteUserRuntimeFiles(const TLoginUser& user);

// In every user-file folder that holds the old id's runtime file, moves it
// to the new id's name. A move that fails is told and leaves the user to
// move the file; the next folder is tried all the same.
void RenameUserRuntimeFiles(std::int32_t oldId, std::int32_t newId);

// The file in which the runtime keeps the users it added or changed while
// it ran: "%s\%s.mdklin" from the open project's folder and its file's name
// (extension included); empty while the project has no file.
std::string RuntimeModifiedUserFile();

// Appends the users of the runtime-modified user file. False, users as they
// were, when there is no such file; also when it cannot be taken whole (its
// header refused, older than user lists, its data damaged or cut short),
// which is then named in a message and kept, as if there were none.
bool ReadRuntimeModifiedUsers(TLoginUserList& users);

// Deletes the runtime-modified user file; a file that exists but cannot be
// deleted is told with the system's reason.
void DeleteRuntimeModifiedUsers();
