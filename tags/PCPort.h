#pragma once
// How the PC reached a control engine in old projects: an ARCNET card, a PC
// adapter card, a directly addressed ISA card, a Windows COM port or a radio
// modem, with its addresses, baud rate, timeout, retries and network nodes.
// Project files store it no more; an old controller record holds one only
// for its re-enable time. The class keeps the choice tables a port dialog
// offers. Each table has the same family of operations: its entry count,
// the text id and value of entry i (NoTextId and NoValue outside the
// table), the text id of the current value, a getter, and a setter that
// stores only a value of the table and answers whether it did.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <memory>

class TVantikString;

class TPCPort : public Object, public owl::TStreamableBase {
  public:
    // Old files carry a reader-only record; nothing writes one any more.
    class Streamer : public owl::TStreamerFor<TPCPort> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream&) const override {}
    };

    enum PortKind : int { Arcnet = 0, AdapterCard = 1, IsaDirect = 2, WinComPort = 3, Mds = 4 };
    enum PortMode : int { Ascii = 0, Binary = 1 };

    static constexpr int NoValue = -1;
    static constexpr int NoTextId = 0xFFFF;
    static constexpr int NodeCapacity = 81;
    static constexpr int TimeoutTextSize = 10;

    // ARCNET, binary, no custom port, address 0x2E0, memory 0xD000, 115200
    // baud, 0.5 s timeout, one retry, re-enable after 3 s, empty nodes.
    TPCPort();
    // The node strings are left to the stream.
    explicit TPCPort(owl::streamable_init);
    ~TPCPort() override;
    TPCPort(const TPCPort&) = delete;
    TPCPort& operator=(const TPCPort&) = delete;

    TPCPort* Clone() const;
    // Copies every member.
    void CopyFrom(const TPCPort& other);

    // Reads every setting of section from the INI file, each through the
    // setter of its family.
    void ReadIni(const char* iniFile, const char* section);

    // Port kinds.
    static int PortKindCount();
    static int PortKindTextId(int index);
    static int PortKindValue(int index);
    int CurrentPortKindTextId() const;
    int GetPortKind() const { return portKind; }
    bool SetPortKind(int kind);

    // Port modes.
    static int PortModeCount();
    static int PortModeTextId(int index);
    static int PortModeValue(int index);
    int CurrentPortModeTextId() const;
    int GetPortMode() const { return portMode; }
    bool SetPortMode(int mode);

    // I/O addresses: the ARCNET table for ARCNET; for kinds 1 to 3 the
    // custom table while the custom port is set, else the COM addresses.
    // A Windows COM port counts only the first four entries of its table.
    // Other kinds have none, and their setter answers true storing nothing.
    int AddressCount() const;
    int AddressTextId(int index) const;
    int AddressValue(int index) const;
    int CurrentAddressTextId() const;
    int GetAddress() const { return ioAddress; }
    bool SetAddress(int address);

    // COM port names (COM1 .. COM6) of kinds 1 to 3.
    static int ComPortCount();
    int ComPortTextId(int index) const;
    // The COM port at the current address; NoTextId while the custom port
    // is set.
    int CurrentComPortTextId() const;

    // The custom address table offered to adapter cards.
    int CustomAddressCount() const;
    bool IsCustomPort() const { return customPort != 0; }
    // Setting moves the address to the custom table's first entry; clearing
    // moves it to the COM3 address.
    void SetCustomPort(bool custom);

    // Memory addresses.
    static int MemoryAddressCount();
    static int MemoryAddressTextId(int index);
    static int MemoryAddressValue(int index);
    int CurrentMemoryAddressTextId() const;
    int GetMemoryAddress() const { return ramAddress; }
    bool SetMemoryAddress(int address);

    // Baud rates.
    static int BaudCount();
    static int BaudTextId(int index);
    static int BaudValue(int index);
    // The index of 38400 baud.
    static int DefaultBaudIndex();
    int CurrentBaudTextId() const;
    int GetBaud() const { return baud; }
    bool SetBaud(int rate);

    // Timeouts in seconds. The setter takes any value.
    static int TimeoutCount();
    static int TimeoutTextId(int index);
    static float TimeoutValue(int index);
    int CurrentTimeoutTextId() const;
    float GetTimeout() const { return timeout; }
    // The timeout as "%6.3f".
    const char* GetTimeoutText() const { return timeoutText; }
    bool SetTimeout(float seconds);

    // Re-enable times in seconds, stored as an index into their table. A
    // stored index outside the table reads as the default, 3 s.
    static int EnableRetryCount();
    static int EnableRetryTextId(int index);
    static float EnableRetryValue(int index);
    int CurrentEnableRetryTextId() const;
    float GetEnableRetryTime() const;
    int GetEnableRetryIndex() const { return enableRetryIndex; }
    bool SetEnableRetryTime(float seconds);

    int GetRetry() const { return retry; }
    void SetRetry(int count) { retry = count; }
    const char* GetNetworkServerNode() const;
    const char* GetNetworkBackupNode() const;
    // Cut to the node capacity.
    void SetNetworkServerNode(const char* text);
    void SetNetworkBackupNode(const char* text);

    int IsA() const override { return TypeId::TPCPort; }
    const char* NameOf() const override { return "TPCPort"; }
    // Two ports never compare equal.
    bool IsEqual(const Object&) const override { return false; }

  private:
    void WriteTimeoutText();

    int portKind = Arcnet;
    int portMode = Binary;
    int customPort = 0;
    int ioAddress = 0x2E0;
    int ramAddress = 0xD000;
    int baud = 115200;
    float timeout = 0.5f;
    char timeoutText[TimeoutTextSize] = {};
    int retry = 1;
    int enableRetryIndex = 1;
    std::unique_ptr<TVantikString> networkServerNode;
    std::unique_ptr<TVantikString> networkBackupNode;
};
