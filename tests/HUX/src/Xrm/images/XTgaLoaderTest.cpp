// The TGA reader: every image type in every row and column order, run-length packets that run
// across rows, the stored formats and palette, and the files it refuses with their messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/Xrm/XrmTestStartup.h"
#include "TgaBuilder.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/XMemoryStream.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/images/XPalette.h"
#include "Xrm/images/XTgaDecoder.h"
#include "Xrm/images/XTgaLoader.h"

namespace
{
// The outcome of one read. The image is there even when the status is a failure, so a test can
// check that a refused file left it alone.
struct Loaded
{
    HRESULT status = E_FAIL;
    HuxPtr<XImage> image;

    // Copies the stored pixels out for comparison. The element count serves as the byte count
    // here, so it needs an image whose data has been filled as bytes.
    std::vector<uint8_t> Data() const
    {
        const uint8_t* bytes = image->m_data.GetElementsAs<uint8_t>();
        return std::vector<uint8_t>(bytes, bytes + image->m_data.GetCount());
    }
};

class TgaLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartXrmClasses();
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XTgaLoader, &IID_IXImageReader,
                                                         reader.ReceiveVoid()),
                  S_OK);
    }

    // Reads the file bytes into a fresh image through a memory stream, so nothing carries over
    // from one image to the next. The reader itself is shared by the calls within a test.
    Loaded Load(const std::string& file)
    {
        Loaded loaded;
        loaded.image.Attach(XSNew<XImage>());
        HuxPtr<IXStream> stream(XMemoryStream::CreateCopy(file.data(), static_cast<uint32_t>(file.size())));
        loaded.status = reader->ReadImage(stream, loaded.image);
        return loaded;
    }

    HuxPtr<IXImageReader> reader;
};

// A 2 x 2 picture of pixel values 1, 2 (first file row) and 3, 4 (second), as each type writes
// them; raw or packed as one raw packet per row.
struct TypeCase
{
    uint8_t imageType;
    uint8_t bitsPerPixel;
    uint32_t format;
};

// Builds one pixel as it lies in the file. The tens give the pixel and the units the channel:
// value 3 in 24 bits is 31, 32, 33, so a byte in the wrong place shows where it came from. An
// 8-bit pixel is the value itself, as index or grey.
std::vector<uint8_t> FilePixel(const TypeCase& c, uint8_t v)
{
    switch (c.bitsPerPixel)
    {
    case 8:
        return {v};
    case 24:
        return {uint8_t(v * 10 + 1), uint8_t(v * 10 + 2), uint8_t(v * 10 + 3)}; // B, G, R
    default:
        return {uint8_t(v * 10 + 1), uint8_t(v * 10 + 2), uint8_t(v * 10 + 3), uint8_t(v * 10 + 4)};
    }
}

// Gives the bytes expected in the image for the same pixel: value 1 in 32 bits is 11, 12, 13, 14
// in the file and 13, 12, 11, 14 when stored. One-byte pixels have nothing to swap.
std::vector<uint8_t> StoredPixel(const TypeCase& c, uint8_t v)
{
    std::vector<uint8_t> p = FilePixel(c, v);
    if (p.size() >= 3)
        std::swap(p[0], p[2]); // stored R, G, B(, A)
    return p;
}

// The pixel bytes do not depend on the descriptor. Files that differ only in it hold the same
// data, so a different result can come only from how the reader places rows and columns.
TgaFields TwoByTwo(const TypeCase& c, uint8_t descriptor)
{
    TgaFields spec;
    spec.imageType = c.imageType;
    spec.width = 2;
    spec.height = 2;
    spec.bitsPerPixel = c.bitsPerPixel;
    spec.descriptor = descriptor;
    // A non-empty id lies between the header and the colour map, so the reader has to skip it to
    // find what follows.
    spec.id = "made by a test";
    // Bit 8 marks the run-length types. Clearing it folds type 9 onto 1, so both indexed types get
    // a map: 5 entries of 3 bytes, 15 in all.
    if ((c.imageType & ~8) == 1)
    {
        spec.colourMapType = 1;
        spec.mapLength = 5;
        spec.entryBits = 24;
        spec.colourMap.assign(15, 7);
    }
    for (uint8_t row = 0; row < 2; ++row)
    {
        std::vector<uint8_t> bytes;
        // Row 0 yields the values 1 and 2, row 1 yields 3 and 4.
        for (uint8_t v : {uint8_t(row * 2 + 1), uint8_t(row * 2 + 2)})
        {
            const std::vector<uint8_t> p = FilePixel(c, v);
            bytes.insert(bytes.end(), p.begin(), p.end());
        }
        // For the packed types the row becomes one raw packet of two pixels. Repeating packets are
        // left to the next test.
        if ((c.imageType & 8) != 0)
            PutRaw(spec.pixels, 2, bytes);
        else
            spec.pixels.insert(spec.pixels.end(), bytes.begin(), bytes.end());
    }
    return spec;
}
} // namespace

TEST_F(TgaLoader, EveryTypeInEveryRowAndColumnOrder)
{
    const TypeCase types[] = {
        {1, 8, kImageFormat_P8},         {2, 24, kImageFormat_R8G8B8}, {2, 32, kImageFormat_A8R8G8B8},
        {3, 8, kImageFormat_A8},         {9, 8, kImageFormat_P8},      {10, 24, kImageFormat_R8G8B8},
        {10, 32, kImageFormat_A8R8G8B8}, {11, 8, kImageFormat_A8},
    };
    // The pixel values Data holds, bottom row first, for each descriptor.
    const struct
    {
        // The file holds the rows (1, 2) and (3, 4). With 0x20 the first file row is the top one
        // and is stored last, giving 3, 4, 1, 2. With 0x10 the pixels are mirrored within their
        // rows, giving 2, 1, 4, 3. Both bits together reverse the whole picture.
        uint8_t descriptor;
        uint8_t order[4];
    } orders[] = {
        {0x00, {1, 2, 3, 4}}, // rows bottom first, columns left to right
        {0x20, {3, 4, 1, 2}}, // rows top first
        {0x10, {2, 1, 4, 3}}, // columns right to left
        {0x30, {4, 3, 2, 1}},
    };
    for (const TypeCase& c : types)
        for (const auto& o : orders)
        {
            SCOPED_TRACE(testing::Message() << "type " << int(c.imageType) << ", " << int(c.bitsPerPixel)
                                            << " bits, descriptor " << int(o.descriptor));
            Loaded loaded = Load(BuildTga(TwoByTwo(c, o.descriptor)));
            ASSERT_EQ(loaded.status, S_OK) << XTgaGetErrorText();
            XImage* image = loaded.image;
            EXPECT_EQ(image->m_format, c.format);
            EXPECT_EQ(image->m_width, 2);
            EXPECT_EQ(image->m_height, 2);
            EXPECT_EQ(image->m_mipLevels, 1);
            EXPECT_EQ(image->m_flags, 2);
            std::vector<uint8_t> expected;
            for (uint8_t v : o.order)
            {
                const std::vector<uint8_t> p = StoredPixel(c, v);
                expected.insert(expected.end(), p.begin(), p.end());
            }
            EXPECT_EQ(loaded.Data(), expected);
            // Only the indexed types may come out with a palette; grey and colour images must have
            // none.
            EXPECT_EQ(image->m_palette.Get() != nullptr, c.format == kImageFormat_P8);
        }
}

TEST_F(TgaLoader, RunsCarryOverIntoTheNextRow)
{
    const std::vector<uint8_t> a = {1, 2, 3};
    const std::vector<uint8_t> b = {4, 5, 6};
    TgaFields spec;
    spec.imageType = 10;
    spec.width = 4;
    spec.height = 3;
    // Five of a: a whole row and the first pixel of the next; then a raw packet of six that
    // fills the second row and starts the third; then the rest of the third.
    PutRun(spec.pixels, 5, a);
    // Raw pixel i holds 10i, 10i + 1 and 10i + 2, so pixel 5 is 50, 51, 52 in the file and 52, 51,
    // 50 once stored. With the run of five before and the run of one after, the packets make up
    // the 12 pixels of the 4 x 3 picture.
    std::vector<uint8_t> six;
    for (int i = 0; i < 6; ++i)
        six.insert(six.end(), {uint8_t(10 * i), uint8_t(10 * i + 1), uint8_t(10 * i + 2)});
    PutRaw(spec.pixels, 6, six);
    // A run of a single pixel is a valid packet and must not be taken for the end of the data.
    PutRun(spec.pixels, 1, b);
    Loaded loaded = Load(BuildTga(spec));
    ASSERT_EQ(loaded.status, S_OK) << XTgaGetErrorText();
    const std::vector<uint8_t> expected = {
        3,  2,  1,  3,  2,  1,  3,  2,  1,  3,  2,  1,  // a a a a
        3,  2,  1,  2,  1,  0,  12, 11, 10, 22, 21, 20, // a, raw 0..2
        32, 31, 30, 42, 41, 40, 52, 51, 50, 6,  5,  4,  // raw 3..5, b
    };
    // The rows are expected in file order, so the list reads in the same order as the packets
    // above.
    EXPECT_EQ(loaded.Data(), expected);
}

TEST_F(TgaLoader, APaletteStartsWithZeroEntriesBelowTheFirstIndex)
{
    TgaFields spec;
    spec.imageType = 1;
    spec.colourMapType = 1;
    // The map's three entries land at indices 2 to 4, and the pixel values 2, 3 and 4 refer to
    // those final places, not to positions within the map.
    spec.firstEntry = 2;
    spec.mapLength = 3;
    spec.entryBits = 24;
    spec.bitsPerPixel = 8;
    spec.width = 3;
    spec.colourMap = {10, 11, 12, 20, 21, 22, 30, 31, 32}; // B, G, R each
    spec.pixels = {2, 3, 4};
    Loaded loaded = Load(BuildTga(spec));
    ASSERT_EQ(loaded.status, S_OK) << XTgaGetErrorText();
    XPalette* palette = static_cast<XPalette*>(XContainer::FromSerializable(loaded.image->m_palette));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->m_format, static_cast<uint32_t>(kPaletteFormat_R8G8B8A8));
    EXPECT_EQ(palette->m_indexSize, 8);
    // The table is always filled out to 256 entries of 4 bytes, however few the file brings.
    ASSERT_EQ(palette->m_data.GetCount(), 1024u);
    const uint8_t* entries = palette->m_data.GetElementsAs<uint8_t>();
    // Six entries are compared. Entries 0 and 1, below the first index, are black with a fourth
    // byte of 255. Entries 2 to 4 keep the byte order of the file and gain 255. Entry 5, past the
    // end of the map, is zero in all four bytes.
    const std::vector<uint8_t> first(entries, entries + 24);
    EXPECT_EQ(first, (std::vector<uint8_t>{0,  0,  0,  255, 0,  0,  0,  255, 10, 11, 12, 255,
                                           20, 21, 22, 255, 30, 31, 32, 255, 0,  0,  0,  0}));
    EXPECT_EQ(loaded.Data(), (std::vector<uint8_t>{2, 3, 4}));

    // 32-bit entries keep their fourth byte.
    spec.entryBits = 32;
    spec.colourMap = {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33};
    loaded = Load(BuildTga(spec));
    ASSERT_EQ(loaded.status, S_OK) << XTgaGetErrorText();
    // The palette belongs to the image, and the assignment above replaced that image, so both
    // pointers have to be fetched again before use.
    palette = static_cast<XPalette*>(XContainer::FromSerializable(loaded.image->m_palette));
    entries = palette->m_data.GetElementsAs<uint8_t>();
    // Entry 2 starts at byte 2 x 4 = 8, and its fourth byte is now the 13 from the file instead of
    // 255.
    EXPECT_EQ(std::vector<uint8_t>(entries + 8, entries + 12), (std::vector<uint8_t>{10, 11, 12, 13}));
}

TEST_F(TgaLoader, DamagedFilesAreRefusedWithTheirMessages)
{
    // Starts from a sound 24-bit picture, 2 pixels wide with 6 bytes of pixels, and lets the case
    // spoil it. A case sets just the fields it needs, so its message can be traced to them.
    auto with = [](auto change)
    {
        TgaFields spec;
        spec.width = 2;
        spec.pixels.assign(6, 9);
        change(spec);
        return BuildTga(spec);
    };
    // The last case asks for 65535 x 65535 x 4 = 17179344900 bytes, more than 32 bits can hold.
    // The size must be worked out in a wider type, or a wrapped product could look small enough to
    // accept.
    const struct
    {
        const char* what;
        std::string file;
        const char* message;
    } cases[] = {
        {"shorter than a footer", BuildTga(TgaFields{}).substr(0, 27),
         "TGA: Cannot read footer from \"TGA image\""},
        {"no width", with([](TgaFields& s) { s.width = 0; }),
         "TGA: width, height, or bpp is zero in \"TGA image\""},
        {"no depth", with([](TgaFields& s) { s.bitsPerPixel = 0; }),
         "TGA: width, height, or bpp is zero in \"TGA image\""},
        {"type 4", with([](TgaFields& s) { s.imageType = 4; }), "TGA: unrecognized image type 4\n"},
        {"type 0", with([](TgaFields& s) { s.imageType = 0; }), "TGA: unrecognized image type 0\n"},
        {"16-bit colour", with([](TgaFields& s) { s.bitsPerPixel = 16; }),
         "TGA: channel sizes other than 8 bits are unimplemented"},
        {"16-bit grey", with([](TgaFields& s) { s.imageType = 3, s.bitsPerPixel = 16; }),
         "TGA: channel sizes other than 8 bits are unimplemented"},
        {"grey with a map",
         with([](TgaFields& s) { s.imageType = 3, s.bitsPerPixel = 8, s.colourMapType = 1; }),
         "TGA: non-indexed image has invalid color map type 1\n"},
        {"indexed without a map", with([](TgaFields& s) { s.imageType = 1, s.bitsPerPixel = 8; }),
         "TGA: indexed image has invalid color map type 0\n"},
        {"empty map",
         with([](TgaFields& s)
              { s.imageType = 9, s.bitsPerPixel = 8, s.colourMapType = 1, s.entryBits = 24; }),
         "TGA: invalid color map length 0"},
        {"16-bit map",
         with(
             [](TgaFields& s) {
                 // The map length is set to 2 so that the entry size, and not an empty map, is
                 // what gets refused.
                 s.imageType = 1, s.bitsPerPixel = 8, s.colourMapType = 1, s.mapLength = 2, s.entryBits = 16;
             }),
         "TGA: channel sizes other than 8 bits are unimplemented"},
        {"map past 256 entries",
         with(
             [](TgaFields& s)
             {
                 // 200 + 57 = 257, one entry too many. The unused entries below the first index
                 // count towards the limit, though the file stores only 57.
                 s.imageType = 1, s.bitsPerPixel = 8, s.colourMapType = 1, s.firstEntry = 200,
                 s.mapLength = 57, s.entryBits = 24;
             }),
         "TGA: color map of 257 entries is larger than 256 in \"TGA image\""},
        {"largest map",
         with(
             [](TgaFields& s)
             {
                 // 65535 + 65535 = 131070 does not fit in 16 bits, where it would wrap to 65534.
                 // The number in the message shows that the sum is taken in a wider type.
                 s.imageType = 1, s.bitsPerPixel = 8, s.colourMapType = 1, s.firstEntry = 0xFFFF,
                 s.mapLength = 0xFFFF, s.entryBits = 32;
             }),
         "TGA: color map of 131070 entries is larger than 256 in \"TGA image\""},
        {"map cut short",
         with(
             [](TgaFields& s)
             {
                 // The map would need 100 x 3 = 300 bytes. With no map bytes and no pixels, the
                 // file is an 18-byte header and a 26-byte footer, so the read runs out at its
                 // end, position 44.
                 s.imageType = 1, s.bitsPerPixel = 8, s.colourMapType = 1, s.mapLength = 100,
                 s.entryBits = 24, s.pixels.clear();
             }),
         "TGA: error reading colormap (ftell == 44)\n"},
        {"over 2^31 bytes",
         with([](TgaFields& s) { s.width = 0xFFFF, s.height = 0xFFFF, s.bitsPerPixel = 32; }),
         "TGA: a picture of 65535 x 65535 pixels is too large in \"TGA image\""},
    };
    for (const auto& c : cases)
    {
        Loaded loaded = Load(c.file);
        EXPECT_EQ(loaded.status, E_FAIL) << c.what;
        // The error text outlives the call that set it, so it is checked before the next file is
        // loaded.
        EXPECT_EQ(std::string(XTgaGetErrorText()), c.message) << c.what;
        // The image is left as it was made.
        EXPECT_EQ(loaded.image->m_width, 0) << c.what;
        EXPECT_EQ(loaded.image->m_data.GetCount(), 0u) << c.what;
    }
}

TEST_F(TgaLoader, AFileCutShortInItsPixelsFailsWithoutAMessage)
{
    for (uint8_t type : {2, 10})
    {
        TgaFields spec;
        spec.imageType = type;
        spec.width = 300;
        spec.height = 300;
        // Without a footer the file ends at its last pixel byte, so no trailing bytes can be read
        // as pixels.
        spec.footer = false;
        // The picture needs 300 x 300 = 90000 pixels. The plain file brings one row of 300. The
        // packed one brings 40 runs of 128, or 5120 pixels, which is 17 rows and 20 pixels of the
        // next.
        if (type == 2)
            spec.pixels.assign(300 * 3, 1);
        else
            for (int i = 0; i < 40; ++i)
                PutRun(spec.pixels, 128, {1, 2, 3});
        // A five-byte file fails with a known message. The text is kept between calls, so finding
        // the same one after the next failure shows that this failure wrote none.
        Load(BuildTga(TgaFields{}).substr(0, 5));
        // Copied into a string, because comparing the shared text with itself would prove nothing.
        const std::string before(XTgaGetErrorText());
        EXPECT_EQ(Load(BuildTga(spec)).status, E_FAIL) << int(type);
        EXPECT_EQ(std::string(XTgaGetErrorText()), before);
    }
}

TEST_F(TgaLoader, TheHolderIsClearedAndAWrongLayoutIsNotStored)
{
    TgaFields spec;
    spec.pixels = {1, 2, 3};
    const std::string file = BuildTga(spec);
    HuxPtr<IXStream> holder(XMemoryStream::CreateCopy(file.data(), static_cast<uint32_t>(file.size())));
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    // Takes the address of the stream pointer and leaves that pointer null, so the caller must not
    // expect to use the stream again.
    EXPECT_EQ(reader->ReadImageFromHolder(&holder, image), S_OK);
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_EQ(image->m_format, static_cast<uint32_t>(kImageFormat_R8G8B8));

    // A decoded picture made by hand, since StoreImage is tested apart from the decoder. Its size
    // and data agree, 1 x 1 x 2 = 2 bytes, which leaves the two-component layout as the reason for
    // the refusal.
    XDecodedPicture picture;
    picture.width = 1;
    picture.height = 1;
    picture.components = 2;
    picture.layout = 0x8190;
    picture.pixels = {1, 2};
    EXPECT_EQ(reader->StoreImage(&picture, image), E_FAIL);
    EXPECT_EQ(reader->GetClass(), XTgaLoader::GetStaticClass());
}
