/*
 * Shows the line settings of a log file in the controls and writes them back when the dialog is
 * accepted. The delimiter is one character in the settings but a choice of five buttons here:
 * ShowDelimiter maps the character to a button and StoreDelimiter maps the button back, so the two
 * must agree. CanClose lets the delimiter and the count each report their balloon in one pass
 * before it refuses.
 */
#include "dialogs/trends/LineFormatDialog.h"

#include "logs/FileAccess.h"
#include "resources/dialogs/trends/LineFormatDialogIds.h"
#include "ui/EditFieldCheck.h"

#include <windows.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

constexpr const char* LineFormatTitle = "Line Format";
constexpr int CrEveryChars = 10;
// The position in this array is the value kept in quoteType, so reordering the entries would
// change the meaning of stored settings.
constexpr const char* const QuoteItems[] = {"{none}", "\"", "`", "'"};

// The leading digits of the text as a number, 0 when it begins with none.
// Ten digits may exceed any int: the caller checks the range.
std::uint64_t LeadingUnsigned(const std::string& text)
{
    // "12x" gives 1, then 12, and stops at the x; "-5" gives 0. Ten digits reach 9999999999 at
    // most, far inside 64 bits.
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + std::uint64_t(c - '0');
    }
    return value;
}

} // namespace

TLineFormatDialog::TLineFormatDialog(owl::TWindow* parent, TFileAccess* settings)
    : TMMIDialog(parent, IDD_LINE_FORMAT), Settings(*settings), Tab(this, IDX_LINE_TAB),
      Space(this, IDX_LINE_SPACE), CarriageReturn(this, IDX_LINE_CR), Null(this, IDX_LINE_NULL),
      Other(this, IDX_LINE_OTHER), OtherDelimiter(this, IDE_LINE_OTHER, 2),
      SpaceAfter(this, IDX_LINE_SPACE_AFTER), Quotes(this, IDC_LINE_QUOTES),
      UseCr(this, IDX_LINE_USE_CR), CrEvery(this, IDE_LINE_CR_EVERY, CrEveryChars + 1)
{}

void TLineFormatDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    // The greyed controls are still filled below and still read in CanClose.
    if (Settings.runtimeOperatorLog != 0)
        for (const int id : {IDC_LINE_QUOTES, IDE_LINE_CR_EVERY, IDX_LINE_USE_CR})
            EnableWindow(GetDlgItem(id), FALSE);
    ShowDelimiter();
    SpaceAfter.SetCheck(Settings.spaceAfterDelimiter != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Inserting at a given index keeps the array's order even in a sorting combo box, and
    // quoteType relies on that order.
    for (int index = 0; index < int(std::size(QuoteItems)); ++index)
        Quotes.InsertString(QuoteItems[index], index);
    Quotes.SetSelIndex(Settings.quoteType);
    // A stored -1 would show as 4294967295, which StoreCrEvery refuses.
    CrEvery.SetText(std::to_string(unsigned(Settings.crEvery)).c_str());
    UseCr.SetCheck(Settings.useCR != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void TLineFormatDialog::ShowDelimiter()
{
    switch (const char delimiter = Settings.GetDelimiter()) {
        case '\t':
            Tab.Check();
            break;
        case ' ':
            Space.Check();
            break;
        case '\r':
            CarriageReturn.Check();
            break;
        case '\0':
            Null.Check();
            break;
        default: {
            Other.Check();
            const char text[2] = {delimiter, '\0'};
            OtherDelimiter.SetText(text);
        }
    }
}

bool TLineFormatDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    bool valid = StoreDelimiter();
    Settings.spaceAfterDelimiter = SpaceAfter.IsChecked() ? 1 : 0;
    Settings.quoteType = Quotes.GetSelIndex();
    // The call stands before && so that the count is read and checked even when the delimiter was
    // refused.
    valid = StoreCrEvery() && valid;
    Settings.useCR = UseCr.IsChecked() ? 1 : 0;
    return valid;
}

bool TLineFormatDialog::StoreDelimiter()
{
    const struct {
        const owl::TRadioButton& Button;
        char Delimiter;
    } fixed[] = {{Tab, '\t'}, {Space, ' '}, {CarriageReturn, '\r'}, {Null, '\0'}};
    for (const auto& entry : fixed)
        if (entry.Button.IsChecked()) {
            Settings.SetDelimiter(entry.Delimiter);
            return true;
        }
    // With no button selected the delimiter stays as it is, and that is no error.
    if (!Other.IsChecked())
        return true;
    const std::string text = TEditFieldCheck(Handle, OtherDelimiter, LineFormatTitle).Text(2);
    // A blank is refused like an empty field; the Space button is the way to choose it.
    if (text.empty() || text[0] == ' ') {
        ShowBalloon(OtherDelimiter, "Delimiter Required");
        return false;
    }
    Settings.SetDelimiter(text[0]);
    return true;
}

// A count above the largest int is refused as 0 is, and not stored: read
// as it was typed it would turn negative and end no line.
bool TLineFormatDialog::StoreCrEvery()
{
    const std::uint64_t count =
        LeadingUnsigned(TEditFieldCheck(Handle, CrEvery, LineFormatTitle).Text(CrEveryChars + 1));
    if (count <= std::uint64_t(INT_MAX))
        Settings.crEvery = int(count);
    if (count != 0 && count <= std::uint64_t(INT_MAX))
        return true;
    ShowBalloon(CrEvery, "Carriage Return value must be an interger greater than zero.");
    return false;
}

void TLineFormatDialog::ShowBalloon(owl::TEdit& edit, const char* text)
{
    TEditFieldCheck(Handle, edit, LineFormatTitle).ShowBalloon(LineFormatTitle, text);
    ::SetFocus(edit.GetHandle());
}
