/*
 * Keeps a printer choice in two global memory blocks and lends them to the common print dialog for
 * each run. The names block can be built from three strings beforehand and read back by offset
 * afterwards. Whatever handles the dialog leaves behind become the record's own, to be freed by
 * its destructor.
 */
#include "owl/PrintDialog.h"

#include <cstring>

namespace owl {

TPrintData::~TPrintData()
{
    if (DevMode != nullptr)
        GlobalFree(DevMode);
    if (DevNames != nullptr)
        GlobalFree(DevNames);
}

// DEVNAMES is the header of offsets (in characters from its start) followed
// by the three NUL-terminated names.
void TPrintData::SetDevNames(const char* driver, const char* device, const char* output)
{
    const std::string names[] = {driver != nullptr ? driver : "", device != nullptr ? device : "",
                                 output != nullptr ? output : ""};
    std::size_t size = sizeof(DEVNAMES);
    for (const std::string& name : names)
        size += name.size() + 1;
    // The offsets are 16-bit WORDs, so a larger block could not be addressed; the previous names
    // then stay in place.
    if (size > 0xFFFF)
        return;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block == nullptr)
        return;
    auto* header = static_cast<DEVNAMES*>(GlobalLock(block));
    WORD DEVNAMES::*const offsets[] = {&DEVNAMES::wDriverOffset, &DEVNAMES::wDeviceOffset,
                                       &DEVNAMES::wOutputOffset};
    // DEVNAMES is four WORDs, 8 bytes. For "drv", "Dev" and "LPT1:" the offsets are 8, 12 and 16
    // and the block needs 22 bytes.
    std::size_t offset = sizeof(DEVNAMES);
    for (std::size_t i = 0; i < 3; ++i) {
        header->*offsets[i] = WORD(offset);
        std::memcpy(reinterpret_cast<char*>(header) + offset, names[i].c_str(),
                    names[i].size() + 1);
        offset += names[i].size() + 1;
    }
    GlobalUnlock(block);
    // The old block goes only once the new one is filled, so a failed allocation above keeps the
    // earlier printer.
    if (DevNames != nullptr)
        GlobalFree(DevNames);
    DevNames = block;
}

std::string TPrintData::DevNamesText(WORD DEVNAMES::*offset) const
{
    if (DevNames == nullptr)
        return {};
    const std::size_t size = GlobalSize(DevNames);
    const auto* header = static_cast<const DEVNAMES*>(GlobalLock(DevNames));
    if (header == nullptr)
        return {};
    std::string text;
    // The block may come from the dialog, so the offset is checked against its size and strnlen
    // stops at its end even without a NUL.
    if (size >= sizeof(DEVNAMES) && header->*offset < size) {
        const char* start = reinterpret_cast<const char*>(header) + header->*offset;
        text.assign(start, strnlen(start, size - header->*offset));
    }
    GlobalUnlock(DevNames);
    return text;
}

std::string TPrintData::GetDriverName() const { return DevNamesText(&DEVNAMES::wDriverOffset); }

std::string TPrintData::GetDeviceName() const { return DevNamesText(&DEVNAMES::wDeviceOffset); }

std::string TPrintData::GetOutputName() const { return DevNamesText(&DEVNAMES::wOutputOffset); }

// The dialog may free the printer blocks it is given and return others.
int TPrintDialog::Show(HWND owner)
{
    PRINTDLGA print = {};
    print.lStructSize = sizeof print;
    print.hwndOwner = owner;
    print.hDevMode = Data.DevMode;
    print.hDevNames = Data.DevNames;
    print.Flags = Data.Flags;
    print.nCopies = 1;
    const BOOL confirmed = PrintDlgA(&print);
    // Taken back before the result is looked at: after a cancel too, the old handles may no longer
    // be valid, and the destructor frees what is stored here.
    Data.DevMode = print.hDevMode;
    Data.DevNames = print.hDevNames;
    if (!confirmed) {
        Data.Error = CommDlgExtendedError();
        return IDCANCEL;
    }
    Data.DC = print.hDC;
    return IDOK;
}

} // namespace owl
