#pragma once
// Small builders for document tests: descriptions, files of older writers, stream bytes.

#include <functional>
#include <vector>

#include "device/DeviceInfo.h"
#include "platform/CompoundFile.h"

// A second-generation description: channels 1 and 2 present and recorded, range -40..85.
void FillTwoChannelGen2(CDeviceInfo2& d);

// A compound file built by hand: each entry is "storage/stream" or "stream" with its writer.
struct FixtureStream {
    const char16_t* storage; // null: the root
    const char16_t* name;
    std::function<void(CIStream&)> write;
};
bool WriteFixtureFile(const QString& path, const std::vector<FixtureStream>& streams);

// The bytes of a stream of a file ("" storage: the root); empty when absent.
std::vector<BYTE> ReadStreamBytes(const QString& path, const char16_t* storage, const char16_t* name);
