#include "Lh5Decoder.h"

#include <algorithm>
#include <cstring>

namespace platform::archive {

namespace {

constexpr int kWindowBits = 14;
constexpr qsizetype kWindowMask = (qsizetype(1) << kWindowBits) - 1;
// Before the first byte of output the window holds blanks.
constexpr char kWindowFill = ' ';
// The shortest copy; codes from 256 up are copies of (code - 256 + kMinCopy) bytes.
constexpr int kMinCopy = 3;
constexpr unsigned kMaxCodes = 510;
constexpr int kMaxTempCodes = 20;
constexpr int kMaxOffsetCodes = 14;

} // namespace

// The tree for the given code lengths (a length 0 is an unused code), as
// liblhasa builds it: level by level, each new level's nodes taken in order by
// that level's codes, while the array has room for a further level. A code
// that finds no free node takes the root; the entries no node reaches keep
// what they held. liblhasa scans all the codes once per level; taking them
// sorted by length, in code order within a length, places them alike.
template <int Size, int LookupBits>
void Lh5Decoder::Tree<Size, LookupBits>::build(const uint8_t* lengths, unsigned count)
{
    // The used codes by length, each length's in code order: sorted[starts[l] .. starts[l + 1]).
    std::array<uint16_t, 257> starts{};
    unsigned longest = 1; // liblhasa's scan makes at least one level
    for (unsigned code = 0; code < count; ++code) {
        ++starts[lengths[code] + 1u];
        longest = std::max<unsigned>(longest, lengths[code]);
    }
    for (unsigned length = 1; length <= longest; ++length)
        starts[length + 1] = static_cast<uint16_t>(starts[length + 1] + starts[length]);
    std::array<uint16_t, 512> sorted;
    std::array<uint16_t, 256> next;
    std::copy_n(starts.begin(), next.size(), next.begin());
    for (unsigned code = 0; code < count; ++code)
        if (lengths[code] != 0)
            sorted[next[lengths[code]]++] = static_cast<uint16_t>(code);

    unsigned allocated = 1; // entries handed out so far, the root's included
    unsigned free = 0;      // the first entry still waiting for a node or a code
    for (unsigned length = 1; length <= longest; ++length) {
        const unsigned newEntries = (allocated - free) * 2;
        if (allocated + newEntries <= Size) {
            for (const unsigned end = allocated; free < end; ++free, allocated += 2)
                nodes[free] = static_cast<uint16_t>(allocated);
        }
        for (unsigned i = starts[length]; i < starts[length + 1]; ++i)
            nodes[free < allocated ? free++ : 0] = static_cast<uint16_t>(sorted[i] | kLeaf);
    }
    fillLookup(nodes[0], 0, 0);
}

// A tree of one code that takes no bits.
template <int Size, int LookupBits>
void Lh5Decoder::Tree<Size, LookupBits>::setSingle(unsigned code)
{
    nodes[0] = static_cast<uint16_t>(code | kLeaf);
    fillLookup(nodes[0], 0, 0);
}

// Fills the lookup entries of the bit strings that start with `prefix`, the
// path of `depth` bits from the root to `node`. Children always lie after
// their parent in the array, so the walk ends.
template <int Size, int LookupBits>
void Lh5Decoder::Tree<Size, LookupBits>::fillLookup(uint16_t node, int depth, unsigned prefix)
{
    if (node & kLeaf) {
        const int free = LookupBits - depth;
        std::fill_n(lookup.begin() + (prefix << free), 1u << free, (static_cast<uint32_t>(depth) << 16) | node);
    } else if (depth + 1 == LookupBits) {
        lookup[prefix << 1] = (static_cast<uint32_t>(LookupBits) << 16) | nodes[node];
        lookup[(prefix << 1) | 1] = (static_cast<uint32_t>(LookupBits) << 16) | nodes[node + 1u];
    } else {
        fillLookup(nodes[node], depth + 1, prefix << 1);
        fillLookup(nodes[node + 1u], depth + 1, (prefix << 1) | 1);
    }
}

Lh5Decoder::Lh5Decoder(QByteArrayView compressed)
    : next_(reinterpret_cast<const uint8_t*>(compressed.data())), end_(next_ + compressed.size())
{}

// Tops the bits up to at least 57 while the data lasts. Eight bytes at a time
// where there are eight: the bits below the count then already hold the next
// byte's first bits, which the next refill puts there again.
void Lh5Decoder::refill()
{
    if (end_ - next_ >= 8) {
        uint64_t word = 0;
        for (int i = 0; i < 8; ++i)
            word = (word << 8) | next_[i];
        bits_ |= word >> bitCount_;
        next_ += (63 - bitCount_) >> 3;
        bitCount_ |= 56;
        return;
    }
    while (bitCount_ <= 56 && next_ != end_) {
        bits_ |= static_cast<uint64_t>(*next_++) << (56 - bitCount_);
        bitCount_ += 8;
    }
}

// The next `count` bits (at most 56), or -1 when the data holds fewer.
int Lh5Decoder::readBits(int count)
{
    if (bitCount_ < count) {
        refill();
        if (bitCount_ < count)
            return -1;
    }
    if (count == 0)
        return 0;
    const int value = static_cast<int>(bits_ >> (64 - count));
    bits_ <<= count;
    bitCount_ -= count;
    return value;
}

// The next code of the tree, or -1 when the data ends on the way to it.
template <class T>
int Lh5Decoder::readCode(const T& tree)
{
    if (bitCount_ < T::kLookupBits)
        refill();
    uint16_t node = tree.nodes[0];
    if (bitCount_ >= T::kLookupBits) {
        const uint32_t entry = tree.lookup[static_cast<size_t>(bits_ >> (64 - T::kLookupBits))];
        const int taken = static_cast<int>(entry >> 16);
        bits_ <<= taken;
        bitCount_ -= taken;
        node = static_cast<uint16_t>(entry);
    }
    while (!(node & kLeaf)) {
        const int bit = readBits(1);
        if (bit < 0)
            return -1;
        node = tree.nodes[node + static_cast<unsigned>(bit)];
    }
    return node & ~kLeaf;
}

// A code length of the temporary and offset tables: three bits, and from 7 up
// one more for each 1 bit before a 0. Stored in a byte, as liblhasa stores it.
int Lh5Decoder::readLength()
{
    int length = readBits(3);
    if (length == 7) {
        for (int bit = readBits(1); bit != 0; bit = readBits(1)) {
            if (bit < 0)
                return -1;
            ++length;
        }
    }
    return length < 0 ? -1 : static_cast<uint8_t>(length);
}

// The table that codes the lengths of the code table.
bool Lh5Decoder::readTempTable()
{
    const int read = readBits(5);
    if (read <= 0) {
        const int code = read < 0 ? -1 : readBits(5);
        if (code >= 0)
            small_.setSingle(static_cast<unsigned>(code));
        return code >= 0;
    }
    const int count = std::min(read, kMaxTempCodes);
    // Room for the three lengths the skip after the third may pass over.
    std::array<uint8_t, kMaxTempCodes + 3> lengths{};
    for (int i = 0; i < count; ++i) {
        const int length = readLength();
        if (length < 0)
            return false;
        lengths[static_cast<size_t>(i)] = static_cast<uint8_t>(length);
        if (i == 2) {
            const int skipped = readBits(2);
            if (skipped < 0)
                return false;
            for (int j = 0; j < skipped; ++j)
                lengths[static_cast<size_t>(++i)] = 0;
        }
    }
    small_.build(lengths.data(), static_cast<unsigned>(count));
    return true;
}

// The number of unused codes a code 0 (one), 1 (3 to 18) or 2 (20 to 531) of
// the temporary table stands for; -1 when the data ends inside it.
int Lh5Decoder::skippedRun(int code)
{
    if (code == 0)
        return 1;
    const int extra = code == 1 ? readBits(4) : readBits(9);
    if (extra < 0)
        return -1;
    return extra + (code == 1 ? 3 : 20);
}

// The lengths of the literal and copy codes, coded by the temporary table:
// its codes 0 to 2 stand for runs of unused codes, the others for length + 2.
bool Lh5Decoder::readCodeTable()
{
    const int read = readBits(9);
    if (read <= 0) {
        const int code = read < 0 ? -1 : readBits(9);
        if (code >= 0)
            codes_.setSingle(static_cast<unsigned>(code));
        return code >= 0;
    }
    const unsigned count = std::min(static_cast<unsigned>(read), kMaxCodes);
    std::array<uint8_t, kMaxCodes> lengths{};
    unsigned i = 0;
    while (i < count) {
        const int code = readCode(small_);
        if (code < 0)
            return false;
        if (code > 2) {
            lengths[i++] = static_cast<uint8_t>(code - 2);
            continue;
        }
        const int run = skippedRun(code);
        if (run < 0)
            return false;
        for (int j = 0; j < run && i < count; ++j)
            lengths[i++] = 0;
    }
    codes_.build(lengths.data(), count);
    return true;
}

// The lengths of the codes that give an offset's number of bits.
bool Lh5Decoder::readOffsetTable()
{
    const int read = readBits(4);
    if (read <= 0) {
        const int code = read < 0 ? -1 : readBits(4);
        if (code >= 0)
            small_.setSingle(static_cast<unsigned>(code));
        return code >= 0;
    }
    const int count = std::min(read, kMaxOffsetCodes);
    std::array<uint8_t, kMaxOffsetCodes> lengths{};
    for (int i = 0; i < count; ++i) {
        const int length = readLength();
        if (length < 0)
            return false;
        lengths[static_cast<size_t>(i)] = static_cast<uint8_t>(length);
    }
    small_.build(lengths.data(), static_cast<unsigned>(count));
    return true;
}

// A block: its number of codes, then its three tables.
bool Lh5Decoder::startBlock()
{
    const int codes = readBits(16);
    if (codes < 0)
        return false;
    blockRemaining_ = static_cast<unsigned>(codes);
    return readTempTable() && readCodeTable() && readOffsetTable();
}

// How far back a copy starts, less one; -1 when the data ends first.
int Lh5Decoder::readOffset()
{
    const int bits = readCode(small_);
    if (bits <= 1)
        return bits;
    const int low = readBits(bits - 1);
    return low < 0 ? -1 : low + (1 << (bits - 1));
}

QByteArray Lh5Decoder::decode(QByteArrayView compressed, qsizetype length)
{
    Lh5Decoder decoder(compressed);
    QByteArray output(length, Qt::Uninitialized);
    char* out = output.data();
    qsizetype done = 0;
    while (done < length) {
        while (decoder.blockRemaining_ == 0)
            if (!decoder.startBlock())
                return output.left(done);
        --decoder.blockRemaining_;
        const int code = decoder.readCode(decoder.codes_);
        if (code < 0)
            break;
        if (code < 256) {
            out[done++] = static_cast<char>(code);
            continue;
        }
        const int offset = decoder.readOffset();
        if (offset < 0)
            break;
        // The window is a ring: an offset beyond it wraps around.
        const qsizetype distance = (offset & kWindowMask) + 1;
        const qsizetype end = std::min<qsizetype>(done + code - 256 + kMinCopy, length);
        for (; done < end && done < distance; ++done)
            out[done] = kWindowFill;
        if (end - done <= distance) { // apart: one copy
            std::memcpy(out + done, out + done - distance, static_cast<size_t>(end - done));
            done = end;
        }
        for (; done < end; ++done) // overlapping: each byte may be one just written
            out[done] = out[done - distance];
    }
    output.truncate(done);
    return output;
}

} // namespace platform::archive
