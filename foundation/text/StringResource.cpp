/*
 * Loads string-table texts into 8-bit and wide strings. Both classes hand their Load to the
 * LoadInto template, which makes room in the string, lets LoadString write straight into its
 * buffer and tries again with a larger limit when the text may have been cut. The constructors
 * taking an id, AppendResource and GetString all go through Load, so a missing id is reported in
 * the same way for each of them.
 */
#include "foundation/text/StringResource.h"

#include "foundation/ui/MessageBox.h"

#include <windows.h>

#include <string>
#include <type_traits>

namespace {

const owl::TStreamRegistration<TStringResource> StringResourceRegistration;
const owl::TStreamRegistration<TStringResourceW> RegistrationW;

constexpr int InitialCapacity = 513;
// The first limit handed to LoadString. A text that fills the limit may have
// been cut, so the limit doubles until the text fits.
constexpr int FirstLoadLimit = 512;

// The string table is linked into every program.
HINSTANCE ModuleInstance() { return GetModuleHandleA(nullptr); }

// The type of the buffer picks this overload or the wide one, which lets LoadInto serve both
// strings; ShowMissing is overloaded for the same reason.
int LoadText(int id, char* buffer, int limit)
{
    return LoadStringA(ModuleInstance(), static_cast<UINT>(id), buffer, limit);
}

int LoadText(int id, wchar_t* buffer, int limit)
{
    return LoadStringW(ModuleInstance(), static_cast<UINT>(id), buffer, limit);
}

void ShowMissing(const char* text)
{
    ShowMessageBox(nullptr, text, "STRING RESOURCE", MB_TASKMODAL);
}

void ShowMissing(const wchar_t* text)
{
    ShowMessageBoxW(nullptr, text, L"STRING RESOURCE", MB_TASKMODAL);
}

template <class Char>
std::basic_string<Char> MissingText(int id)
{
    const std::string text = MissingStringResourceText(id);
    // The message is plain ASCII, so copying it character by character is enough to widen it.
    return {text.begin(), text.end()};
}

// Shared by the 8-bit and the wide string.
template <class String>
void LoadInto(String& string, int id)
{
    using Char = std::remove_pointer_t<decltype(string.GetText())>;
    static constexpr Char Blank[] = {Char(' '), Char()};
    for (int limit = FirstLoadLimit;; limit *= 2) {
        // Room for limit characters and one more.
        if (string.Capacity() <= limit)
            string.Assign(Blank, limit);
        // LoadString counts the NUL in the limit but not in its result: with 512 it returns at
        // most 511. A result of 511 may therefore be a cut text and leads to another round with
        // 1024, even if the text was exactly that long.
        const int loaded = LoadText(id, string.GetText(), limit);
        if (loaded == 0) {
            const std::basic_string<Char> missing = MissingText<Char>(id);
            ShowMissing(missing.c_str());
            string.Assign(missing.c_str(), 0);
            return;
        }
        if (loaded < limit - 1)
            return;
    }
}

} // namespace

std::string MissingStringResourceText(int id)
{
    return "NO STRING RESOURCE FOUND FOR ID " + std::to_string(id);
}

std::wstring StringResourceTextW(int id) { return TStringResourceW(id).GetText(); }

//
// TStringResource
//

TStringResource::TStringResource() : TVantikString(InitialCapacity) {}

// Delegating first gives the string its buffer of 513, so the first round of the load needs no new
// one.
TStringResource::TStringResource(int id) : TStringResource() { Load(id); }

TStringResource::TStringResource(owl::streamable_init) : TVantikString(owl::streamableInit) {}

void TStringResource::Load(int id) { LoadInto(*this, id); }

// Loads into a temporary because Load would replace the current text. For a missing id the
// substitute text is what gets appended.
void TStringResource::AppendResource(int id) { Append(TStringResource(id)); }

// The pointer leads into this string's own buffer, so the next load overwrites the text; a caller
// that needs two texts at once must copy the first.
char* TStringResource::GetString(int id)
{
    Load(id);
    return GetText();
}

//
// TStringResourceW
//

TStringResourceW::TStringResourceW() : TVantikStringW(InitialCapacity) {}

TStringResourceW::TStringResourceW(int id) : TStringResourceW() { Load(id); }

TStringResourceW::TStringResourceW(owl::streamable_init) : TVantikStringW(owl::streamableInit) {}

void TStringResourceW::Load(int id) { LoadInto(*this, id); }

void TStringResourceW::AppendResource(int id) { Append(TStringResourceW(id)); }

wchar_t* TStringResourceW::GetString(int id)
{
    Load(id);
    return GetText();
}
