// Feeds the document's stream readers with arbitrary bytes through the in-memory stream.
// Input: up to five parts, each a 4-byte little-endian length and that many bytes, for
// "Summary", "Contents", "Contents2", "Archive" and "Archive V2", in this order.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "document/CorvaneDoc.h"
#include "platform/MemoryStream.h"

namespace {

std::vector<BYTE> NextPart(const uint8_t*& data, size_t& size)
{
    if (size < 4)
        return {};
    uint32_t length = 0;
    std::memcpy(&length, data, 4);
    data += 4;
    size -= 4;
    size_t n = length < size ? length : size;
    std::vector<BYTE> part(data, data + n);
    data += n;
    size -= n;
    return part;
}

template <typename Reader>
void Feed(const std::vector<BYTE>& bytes, Reader read)
{
    auto* stream = new CMemoryStream(bytes);
    read(stream);
    stream->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCorvaneDoc doc;
    Feed(NextPart(data, size), [&](IStream* s) { doc.ReadSummary(s); });
    Feed(NextPart(data, size), [&](IStream* s) { doc.ReadContents(s); });
    Feed(NextPart(data, size), [&](IStream* s) { doc.ReadContents2(s); });
    Feed(NextPart(data, size), [&](IStream* s) { doc.ReadArchive(s); });
    Feed(NextPart(data, size), [&](IStream* s) { doc.ReadSegments(s); });
    // Whatever was read must be safe to walk as the views do.
    const RecordBlock& r = doc.GetRecordBlock();
    const RecordSegmentTable& t = doc.GetSegmentTable();
    volatile float sink = 0;
    for (int k = 0; k < t.nSegments; ++k)
        for (UINT i = 0; i < t.aSeg[k].nSegCount; ++i)
            for (int c = 0; c < MAX_RECORD_CHANNELS; ++c)
                if (r.pValues[c])
                    sink = sink + r.pValues[c][t.aSeg[k].nSegIndex - 1 + i];
    return 0;
}
