// A stand-in for the system's Simple MAPI library, for the tests that drive
// the real program: put beside the test tree's program as "mapi32.dll" and
// loaded in the system's place when the program's DLL overrides say so. It
// sends nothing: MAPISendMail writes the message it was handed, one field a
// line, to the file that the environment variable DASKEL_MAPI_RECORD names,
// and answers with the number DASKEL_MAPI_ANSWER holds (0 when none).

#include <windows.h>

#include <mapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char* OrNone(const char* text) { return text != nullptr ? text : "<none>"; }

} // namespace

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE, ULONG_PTR,
                                                            lpMapiMessage message, FLAGS flags,
                                                            ULONG)
{
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("DASKEL_MAPI_RECORD", path, sizeof path);
    if (length > 0 && length < sizeof path) {
        if (FILE* record = std::fopen(path, "wb")) {
            std::fprintf(record, "flags %lu\n", flags);
            std::fprintf(record, "subject %s\n", OrNone(message->lpszSubject));
            std::fprintf(record, "text %s\n", OrNone(message->lpszNoteText));
            for (ULONG i = 0; i < message->nRecipCount; ++i)
                std::fprintf(record, "recipient %lu %s %s\n", message->lpRecips[i].ulRecipClass,
                             OrNone(message->lpRecips[i].lpszName),
                             OrNone(message->lpRecips[i].lpszAddress));
            for (ULONG i = 0; i < message->nFileCount; ++i)
                std::fprintf(record, "attachment %s\n", OrNone(message->lpFiles[i].lpszPathName));
            std::fclose(record);
        }
    }
    char answer[16];
    const DWORD answerLength = GetEnvironmentVariableA("DASKEL_MAPI_ANSWER", answer, sizeof answer);
    return answerLength > 0 && answerLength < sizeof answer ? std::strtoul(answer, nullptr, 10) : 0;
}

extern "C" __declspec(dllexport) ULONG WINAPI MAPIResolveName(LHANDLE, ULONG_PTR, LPSTR, FLAGS,
                                                               ULONG, lpMapiRecipDesc*)
{
    return MAPI_E_FAILURE;
}
