#pragma once
// Byte-level helpers of the simulated logger: checksum, BCD, little-endian
// fields and sample encoding, kept apart from the drivers' code on purpose.
// The feature characters come from the shared table (device/codec).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace simlogger {

using Bytes = std::vector<uint8_t>;

uint8_t Sum8(const uint8_t* p, size_t n);
uint8_t ToBcd(int n);
int FromBcd(uint8_t b);

void PutLE(uint8_t* p, uint32_t v, int width);
uint32_t GetLE(const uint8_t* p, int width);
int32_t SignExtend(uint32_t v, int bits);

// Bytes per sample of a channel's sample format.
int SampleBytes(uint8_t format);
// Writes a value as one sample of the given format (SampleBytes bytes).
void EncodeSample(uint8_t format, double value, uint8_t* out);
// Reads a sample back, as the logger meant it.
double DecodeSampleValue(uint8_t format, const uint8_t* p);

std::string ToHex(const uint8_t* p, size_t n);
inline std::string ToHex(const Bytes& b) { return ToHex(b.data(), b.size()); }

}  // namespace simlogger
