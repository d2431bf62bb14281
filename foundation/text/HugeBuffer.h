#pragma once
// Large text buffers that logs, exports and reports are built in before they
// go to a file in one piece: THugeBuffer holds 8-bit bytes in movable global
// memory, THugeBufferW holds UTF-16 text in a wide string. Both write
// themselves by appending to the end of an open file.

#include "foundation/text/VantikStringW.h"

#include <windows.h>

#include <string>

#include <cstdio>

class THugeBuffer {
  public:
    // Empty; bytes > 0 reserves that many. growth is the spare room a
    // growing buffer takes on top of what it needs (0.05 is 5 %).
    THugeBuffer(int bytes, float growth);
    virtual ~THugeBuffer();
    THugeBuffer(const THugeBuffer&) = delete;
    THugeBuffer& operator=(const THugeBuffer&) = delete;

    virtual THugeBuffer* Clone() const;

    // Makes room for bytes bytes: a smaller capacity is replaced by zeroed
    // memory of that size and the content is lost. -1 on success, 0 when the
    // memory cannot be allocated (the buffer is then empty, capacity 0).
    int Reserve(int bytes);
    void Clear();
    // Appends n bytes, growing first when they do not fit. False when the
    // buffer cannot grow; it then keeps its content and appends nothing.
    bool Append(const char* data, int n);
    bool Append(const char* text);
    bool Append(const TVantikString& text);
    bool Append(const THugeBuffer& other);
    int Length() const { return Used; }
    int Capacity() const { return Size; }
    // Readers of the bytes bracket their access with Lock and Unlock.
    void* Lock() const;
    void Unlock() const;
    // Cuts n bytes off the end, down to an empty buffer.
    void RemoveLast(int n);
    // The number of bytes written.
    int WriteToStream(std::FILE* file) const;
    // Appends the bytes to the end of the file in one overlapped write and
    // waits up to 1000 ms for it; a write still pending then is cancelled
    // and waited for. FALSE when the write fails or is cancelled; written
    // receives the bytes written on success. On Windows 5.x and older it is
    // a plain write at the file pointer.
    BOOL WriteToFile(HANDLE file, DWORD* written) const;
    // Takes over the other's growth and bytes. False when the memory for
    // them cannot be allocated; nothing changes then. A null source changes
    // nothing.
    bool CopyFrom(const THugeBuffer* other);

  private:
    // Grows, when n more bytes do not fit, to what they need plus the
    // growth's spare room; false when the memory cannot be allocated.
    bool MakeRoom(int n);
    // Moves the content into new memory of capacity bytes; false when the
    // memory cannot be allocated.
    bool Grow(int capacity);
    // Copies n bytes behind the content, which has room for them.
    void CopyIn(const void* data, int n);

    HGLOBAL Memory = nullptr;
    int Size = 0;
    int Used = 0;
    float Growth;
};

class THugeBufferW {
  public:
    // The text starts with room for characters characters, taken when the
    // text is first used rather than at construction. It keeps its
    // length and grows as THugeBuffer does, to the room needed plus the
    // growth factor's share: a report or export of any size is built in
    // time proportional to its length.
    THugeBufferW(int characters, float growth);
    virtual ~THugeBufferW() = default;
    THugeBufferW(const THugeBufferW&) = delete;
    THugeBufferW& operator=(const THugeBufferW&) = delete;

    virtual THugeBufferW* Clone() const;

    // Empties the text, keeping its room, and lets the next write into an
    // empty file put the byte-order mark first again.
    void Clear();
    void Append(const wchar_t* text);
    void Append(const TVantikStringW& text);
    void Append(const THugeBufferW& other);
    // 8-bit text is widened in the ANSI code page.
    void Append(const char* text);
    void Append(const TVantikString& text);
    int Length() const { return Used; }
    int Capacity() const { return Storage().Capacity(); }
    wchar_t* GetText() const { return Storage().GetText(); }
    void RemoveLast(int n);
    // Nothing to lock: present so the log writer treats both buffers alike.
    void Lock() const {}
    void Unlock() const {}
    // Makes room for characters characters, keeping the text.
    void Reserve(int characters);
    // Set for CSV logs: no byte-order mark at the start of an empty file.
    void SetNoByteOrderMark(bool value) { NoByteOrderMark = value; }
    bool GetNoByteOrderMark() const { return NoByteOrderMark; }
    // Appends the text to the end of the file as THugeBuffer::WriteToFile
    // does: 8-bit in the ANSI code page when the current project saves log
    // files as ASCII, else UTF-16, with the byte-order mark first when the
    // file is empty and the mark is wanted (never on Windows 5.x and older).
    BOOL WriteToFile(HANDLE file, DWORD* written) const;

    // The two forms the text takes in a file.
    enum class TFileEncoding { Ansi, Utf16 };
    // The form WriteToFile writes: 8-bit when the current project saves log
    // files as ASCII.
    static TFileEncoding LogFileEncoding();
    // Whether WriteToFile puts the byte-order mark before UTF-16 text in an
    // empty file.
    bool MarksEmptyFile() const;
    // The text's bytes in the form, without a mark (8-bit text in the ANSI
    // code page): what a writer that assembles a file itself appends.
    std::string EncodedText(TFileEncoding encoding) const;
    // Takes over the other's text and byte-order-mark choice; a null source
    // changes nothing.
    void CopyFrom(const THugeBufferW* other);

  private:
    // Copies count characters behind the text, growing first when needed;
    // the characters may lie in this buffer's own text.
    void AppendCharacters(const wchar_t* text, int count);
    // The text, given the room asked for at construction when first needed:
    // a project holds many logs whose line buffers never take a line.
    TVantikStringW& Storage() const;

    mutable TVantikStringW Text;
    // The room the text starts with, until it is given.
    int InitialRoom;
    mutable bool Given = false;
    // The text's length, kept so that appending never measures it again.
    int Used = 0;
    float Growth;
    bool NoByteOrderMark = false;
};
