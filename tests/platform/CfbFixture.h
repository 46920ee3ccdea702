/*
 * Turns a tree of storages and streams into the bytes of a compound file in memory. Callers make
 * the tree with Stream and Storage and pass the root to Build, which flattens it into numbered
 * directory entries, gathers the small streams, gives each part its sectors and then writes it all
 * out. The sector counts are settled before the writing, so both halves of Build must agree on
 * sizes and order. The flat entries point into the caller's tree, which must stay unchanged
 * meanwhile.
 */
#pragma once
// Builds compound files byte by byte (version 3, 512-byte sectors, mini stream below 4096
// bytes), without libgsf, so the reader meets files it did not write. A node may claim a
// size other than its data's, and a stream's last sector may point back to its first, to
// make damaged files.

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace cfb {

// data counts for streams and children for storages. The root's name and storage flag are ignored,
// and it is written as Root Entry.
struct Node {
    QString name;
    bool storage = false;
    QByteArray data;
    std::vector<Node> children;
    // Changes just the size in the directory entry; sectors are still laid out for the real data.
    int64_t claimedSize = -1; // -1: the data's size
    bool loopChain = false;   // the last sector points back to the first
};

inline Node Stream(const QString& name, const QByteArray& data)
{
    Node n;
    n.name = name;
    n.data = data;
    return n;
}

inline Node Storage(const QString& name, std::vector<Node> children)
{
    Node n;
    n.name = name;
    n.storage = true;
    n.children = std::move(children);
    return n;
}

namespace detail {

constexpr uint32_t kFree = 0xFFFFFFFFu;
constexpr uint32_t kEnd = 0xFFFFFFFEu;
constexpr uint32_t kFatSect = 0xFFFFFFFDu;
constexpr uint32_t kNoStream = 0xFFFFFFFFu;
constexpr int kSector = 512;
constexpr int kMini = 64;
constexpr int kCutoff = 4096;

struct Flat {
    const Node* node;
    uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
    // Counted in 64-byte units for small streams, otherwise in sectors.
    uint32_t start = kEnd;
    bool mini = false;
};

// Shorter names come first, and case is ignored among equal lengths, so Z sorts before AA.
inline bool Less(const Node* a, const Node* b)
{
    if (a->name.size() != b->name.size())
        return a->name.size() < b->name.size();
    return a->name.toUpper() < b->name.toUpper();
}

// Children of a storage sorted and chained to the right: a valid (if unbalanced) search tree.
inline uint32_t Flatten(const Node& parent, std::vector<Flat>& flat)
{
    std::vector<const Node*> kids;
    for (const Node& c : parent.children)
        kids.push_back(&c);
    std::sort(kids.begin(), kids.end(), Less);
    uint32_t first = kNoStream;
    uint32_t previous = kNoStream;
    for (const Node* kid : kids) {
        // Entries are kept by index because push_back in the recursion may move the vector.
        const uint32_t index = static_cast<uint32_t>(flat.size());
        flat.push_back(Flat{kid});
        if (previous == kNoStream)
            first = index;
        else
            flat[previous].right = index;
        previous = index;
        if (kid->storage)
            flat[index].child = Flatten(*kid, flat);
    }
    return first;
}

inline void Put32(QByteArray& b, int at, uint32_t v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}

// Rounds up: 513 bytes need 2 sectors of 512, and 0 bytes need none.
inline int Sectors(int64_t bytes, int unit)
{
    return static_cast<int>((bytes + unit - 1) / unit);
}

// A chain of count units from first in a table; the last one ends it (or loops back).
inline void Chain(std::vector<uint32_t>& table, uint32_t first, int count, bool loop)
{
    // With first 5 and count 3, entry 5 holds 6, entry 6 holds 7, and entry 7 holds the end mark
    // or 5 again. A count of 0 writes nothing.
    for (int i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? first + i + 1 : (loop ? first : kEnd);
}

} // namespace detail

inline QByteArray Build(const Node& rootNode)
{
    using namespace detail;
    std::vector<Flat> flat{Flat{&rootNode}};
    flat[0].child = Flatten(rootNode, flat);

    // Mini stream: every small stream, in 64-byte units.
    QByteArray miniStream;
    std::vector<uint32_t> miniFat;
    std::vector<size_t> big;
    for (size_t i = 1; i < flat.size(); ++i) {
        const Node& n = *flat[i].node;
        if (n.storage)
            continue;
        // 4096 bytes get sectors of their own, 4095 still go to the mini stream.
        if (n.data.size() >= kCutoff) {
            big.push_back(i);
            continue;
        }
        flat[i].mini = true;
        // An empty stream takes no unit and keeps the end mark as its start.
        if (n.data.isEmpty())
            continue;
        const int units = Sectors(n.data.size(), kMini);
        flat[i].start = static_cast<uint32_t>(miniFat.size());
        miniFat.resize(miniFat.size() + units, kFree);
        Chain(miniFat, flat[i].start, units, n.loopChain);
        miniStream += n.data;
        // Padding keeps unit numbers and offsets in step: 100 bytes take 2 units with 28 zeros.
        miniStream += QByteArray(units * kMini - n.data.size(), '\0');
    }

    const int dirSectors = Sectors(static_cast<int64_t>(flat.size()) * 128, kSector);
    const int miniFatSectors = Sectors(static_cast<int64_t>(miniFat.size()) * 4, kSector);
    const int miniStreamSectors = Sectors(miniStream.size(), kSector);
    int bigSectors = 0;
    for (size_t i : big)
        bigSectors += Sectors(flat[i].node->data.size(), kSector);
    // The table must also describe its own sectors. One holds 128 entries, so 127 other sectors
    // fit with one, while 128 need a second.
    int fatSectors = 1;
    while (fatSectors * 128 < fatSectors + dirSectors + miniFatSectors + miniStreamSectors + bigSectors)
        ++fatSectors;
    const int total = fatSectors + dirSectors + miniFatSectors + miniStreamSectors + bigSectors;

    std::vector<uint32_t> fat(static_cast<size_t>(fatSectors) * 128, kFree);
    // Sectors are given out in this order: FAT, directory, mini FAT, mini stream, large streams.
    uint32_t next = 0;
    for (int i = 0; i < fatSectors; ++i)
        fat[next++] = kFatSect;
    const uint32_t dirStart = next;
    Chain(fat, next, dirSectors, false);
    next += dirSectors;
    const uint32_t miniFatStart = miniFatSectors ? next : kEnd;
    Chain(fat, next, miniFatSectors, false);
    next += miniFatSectors;
    // The root entry's start and size describe the mini stream.
    flat[0].start = miniStreamSectors ? next : kEnd;
    Chain(fat, next, miniStreamSectors, false);
    next += miniStreamSectors;
    for (size_t i : big) {
        const int count = Sectors(flat[i].node->data.size(), kSector);
        flat[i].start = next;
        Chain(fat, next, count, flat[i].node->loopChain);
        next += count;
    }

    // The extra sector is the header, which comes before sector 0.
    QByteArray file((total + 1) * kSector, '\0');
    const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    std::copy(signature, signature + 8, file.data());
    qToLittleEndian<quint16>(0x003E, file.data() + 24);
    qToLittleEndian<quint16>(0x0003, file.data() + 26);
    qToLittleEndian<quint16>(0xFFFE, file.data() + 28);
    // Sizes are stored as powers of two: 9 for 512 and 6 for 64.
    qToLittleEndian<quint16>(9, file.data() + 30);
    qToLittleEndian<quint16>(6, file.data() + 32);
    Put32(file, 44, fatSectors);
    Put32(file, 48, dirStart);
    Put32(file, 56, kCutoff);
    Put32(file, 60, miniFatStart);
    Put32(file, 64, miniFatSectors);
    Put32(file, 68, kEnd);
    // The FAT sectors come first, so the i-th has number i. The header lists at most 109, which
    // limits a tree to a file of about 6.8 MiB.
    for (int i = 0; i < 109; ++i)
        Put32(file, 76 + 4 * i, i < fatSectors ? static_cast<uint32_t>(i) : kFree);

    auto sectorAt = [](uint32_t sector) { return static_cast<int>((sector + 1) * kSector); };
    for (size_t i = 0; i < fat.size(); ++i)
        Put32(file, sectorAt(0) + static_cast<int>(4 * i), fat[i]);
    const int dir = sectorAt(dirStart);
    for (int i = 0; i < dirSectors * 4; ++i) {
        const int at = dir + 128 * i;
        // Fills the last directory sector with unused entries: 5 nodes take 2 sectors, leaving 3
        // of 8 slots.
        if (i >= static_cast<int>(flat.size())) {
            Put32(file, at + 68, kNoStream);
            Put32(file, at + 72, kNoStream);
            Put32(file, at + 76, kNoStream);
            continue;
        }
        const Flat& f = flat[i];
        const QString name = i == 0 ? QStringLiteral("Root Entry") : f.node->name;
        for (int c = 0; c < name.size() && c < 31; ++c)
            qToLittleEndian<quint16>(name[c].unicode(), file.data() + at + 2 * c);
        // The length is in bytes and includes the ending zero, so Root Entry gives 22. Longer
        // names are cut to 31 characters.
        qToLittleEndian<quint16>(static_cast<quint16>(2 * (std::min<int>(name.size(), 31) + 1)), file.data() + at + 64);
        file[at + 66] = static_cast<char>(i == 0 ? 5 : (f.node->storage ? 1 : 2));
        file[at + 67] = 1; // black
        Put32(file, at + 68, f.left);
        Put32(file, at + 72, f.right);
        Put32(file, at + 76, f.child);
        const int64_t size = i == 0 ? miniStream.size()
                                    : (f.node->claimedSize >= 0 ? f.node->claimedSize : f.node->data.size());
        Put32(file, at + 116, f.node->storage && i != 0 ? 0 : f.start);
        Put32(file, at + 120, f.node->storage && i != 0 ? 0 : static_cast<uint32_t>(size));
    }
    if (miniFatSectors) {
        // Entries past the last used unit are marked free, as a zero would read as a link to unit
        // 0.
        for (size_t i = 0; i < static_cast<size_t>(miniFatSectors) * 128; ++i)
            Put32(file, sectorAt(miniFatStart) + static_cast<int>(4 * i), i < miniFat.size() ? miniFat[i] : kFree);
    }
    if (miniStreamSectors)
        std::copy(miniStream.begin(), miniStream.end(), file.begin() + sectorAt(flat[0].start));
    for (size_t i : big) {
        const QByteArray& data = flat[i].node->data;
        std::copy(data.begin(), data.end(), file.begin() + sectorAt(flat[i].start));
    }
    return file;
}

} // namespace cfb
