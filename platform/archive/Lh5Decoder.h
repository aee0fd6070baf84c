#pragma once
// The compression of the setting archive's files: LHA's -lh5- (and -lh4-, the
// same coding), blocks of Huffman-coded literals and copies from the last
// 16 KiB of output. liblhasa decodes it a bit and a callback at a time, which
// made reading the archive about 4 M instructions of each program's start;
// this decoder reads the data from memory and finds each code by a table.
//
// Whatever the data, it gives exactly what liblhasa 0.3's decoder gives,
// damaged data included: liblhasa builds each code tree from its lengths
// without checking them (a tree may be over- or under-full, and the entries a
// new tree does not reach keep what they held), keeps the temporary tree and
// the offset tree in one array, fails only where the data runs out, and starts
// with a window of blanks. So the reader reports the same damage, in the same
// words, whichever decoder read an entry.

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace platform::archive {

class Lh5Decoder {
public:
    // The first `length` bytes the compressed data decodes to, or those it
    // decodes to before it ends or cannot be decoded further.
    static QByteArray decode(QByteArrayView compressed, qsizetype length);

private:
    static constexpr uint16_t kLeaf = 0x8000;

    // A code tree as liblhasa keeps it: pairs of children in one array, the
    // root's entry first, a leaf marked by its top bit; and a table of what the
    // next kLookupBits bits lead to from the root (a leaf and the bits it takes,
    // or the node reached after all of them).
    template <int Size, int LookupBits>
    struct Tree {
        static constexpr int kLookupBits = LookupBits;
        std::array<uint16_t, Size> nodes;
        std::array<uint32_t, 1 << LookupBits> lookup{};

        Tree() { nodes.fill(kLeaf); }
        void build(const uint8_t* lengths, unsigned count);
        void setSingle(unsigned code);
        void fillLookup(uint16_t node, int depth, unsigned prefix);
    };
    using CodeTree = Tree<510 * 2, 10>;
    // The tree of the code lengths' lengths, then, once those are read, of
    // the offsets' bit counts: liblhasa builds both in this one array.
    using SmallTree = Tree<20 * 2, 7>;

    explicit Lh5Decoder(QByteArrayView compressed);

    void refill();
    int readBits(int count);
    template <class T>
    int readCode(const T& tree);
    int readLength();
    bool readTempTable();
    int skippedRun(int code);
    bool readCodeTable();
    bool readOffsetTable();
    bool startBlock();
    int readOffset();

    const uint8_t* next_;
    const uint8_t* end_;
    uint64_t bits_ = 0; // the next bits of the data from the top down
    int bitCount_ = 0;
    unsigned blockRemaining_ = 0;
    CodeTree codes_;
    SmallTree small_;
};

} // namespace platform::archive
