// The exception type and read-only mapped files.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tests/platform/io_test_support.h"

using io_test::ScratchTest;

// Checks that exceptions carry their texts through copying, throwing and a fatal report, and that
// mapped files are opened, replaced and released properly. A VMappedFile hands its address out
// through the constructor's second argument, drops the old view on retry and unmaps in its
// destructor. Release cannot be seen through the object, so two helpers ask the system about the
// address instead. An address kept from a released view serves for that lookup and must not be
// read through.
TEST(IoVExceptionTest, ConstructCopyAssign)
{
    const VException none;
    EXPECT_EQ(none.c1_, "");
    EXPECT_EQ(none.c4_, "");
    EXPECT_STREQ(none.file_, "no exception");
    EXPECT_EQ(none.line_, 0);

    // The exception stores this pointer as it is, so the text must outlive the exception and its
    // copies; a static literal does.
    static const char* const where = "somewhere";
    const VException x("one", "two", "three", "four", where, 42);
    const VException copy(x);
    VException assigned;
    assigned = x;
    // The cast gives the list elements one type, which the braced list needs, because assigned is
    // not const.
    for (const VException* e : {&x, &copy, (const VException*)&assigned}) {
        EXPECT_EQ(e->c1_, "one");
        EXPECT_EQ(e->c2_, "two");
        EXPECT_EQ(e->c3_, "three");
        EXPECT_EQ(e->c4_, "four");
        EXPECT_EQ(e->file_, where);  // the pointer, not a copy of the text
        EXPECT_EQ(e->line_, 42);
    }

    try {
        throw VException("a", "b", "c", "d", where, 7);
    } catch (const VException& e) {
        EXPECT_EQ(e.c3_, "c");
        EXPECT_EQ(e.line_, 7);
    }
}

class IoMapped : public ScratchTest {};

TEST_F(IoMapped, ReportAndQuitIsAFatalAlert)
{
    VException x("First line", "second", "", "fourth", "elsewhere", 99);
    EXPECT_EXIT(
        {
            enter_scratch();
            x.ReportAndQuit();
        },
        ::testing::ExitedWithCode(3), "First line");
    const std::string log = error_log();
    // The four texts are logged one to a line, and the empty third one still takes its line. The
    // source position is left out of the log.
    EXPECT_NE(log.find("First line\nsecond\n\nfourth\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("elsewhere"), std::string::npos) << log;
}

// True while the page at p is mapped into this process.
static bool is_mapped(const void* p)
{
    const long page = sysconf(_SC_PAGESIZE);
    // mincore wants a page-aligned start, so the low bits are cleared: with 4096-byte pages,
    // 0x12345 becomes 0x12000.
    void* base = (void*)((uintptr_t)p & ~(uintptr_t)(page - 1));
    unsigned char vec;
    // Only success or failure counts here: the call fails for an unmapped page, while vec merely
    // tells whether the page is in memory.
    return mincore(base, 1, &vec) == 0;
}

// Whether the process still maps the file `name` over address p. Another
// thread may map something else into a page given back meanwhile (the
// libraries' own threads do), so a released view is looked for by its file.
static bool maps_file_at(const void* p, const char* name)
{
    FILE* f = std::fopen("/proc/self/maps", "r");
    // If the list cannot be read, the answer is true, so that the checks for a released view fail
    // rather than pass unproved.
    if (!f) return true;
    char line[4096];
    bool found = false;
    const uintptr_t a = (uintptr_t)p;
    while (!found && std::fgets(line, sizeof line, f)) {
        unsigned long lo = 0, hi = 0;
        // A line starts with a hexadecimal range whose upper end is exclusive. The name may match
        // anywhere in the line, so callers need distinctive file names.
        if (std::sscanf(line, "%lx-%lx", &lo, &hi) == 2 && lo <= a && a < hi && std::strstr(line, name)) found = true;
    }
    std::fclose(f);
    return found;
}

TEST_F(IoMapped, NothingToMapGivesNullWithoutAnAlert)
{
    make("empty.dat", "");
    std::filesystem::create_directories(path("folder"));
    // Named strings keep the c_str() pointers in the loop's list alive.
    const std::string empty = path("empty.dat"), missing = path("missing.dat"), folder = path("folder");
    for (const char* name : {(const char*)nullptr, "", missing.c_str(), empty.c_str(), folder.c_str()}) {
        // A non-null start value proves that the constructor itself stores the null.
        unsigned char* add = (unsigned char*)&add;
        VMappedFile file(name, &add);
        EXPECT_EQ(add, nullptr) << (name ? name : "(null)");
        EXPECT_FALSE(file.ok());
        EXPECT_EQ(file.size(), 0u);
        EXPECT_EQ(file.begin(), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(path("Error.out")));
}

TEST_F(IoMapped, MapsTheWholeFileAndRetryReleasesTheEarlierView)
{
    std::string big(100000, 'b');
    big[0] = 'B';
    big[99999] = 'E';
    make("big.dat", big);
    make("small.dat", "tiny");

    unsigned char* add = nullptr;
    VMappedFile file(path("big.dat").c_str(), &add);
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(file.ok());
    EXPECT_EQ(file.begin(), add);
    EXPECT_EQ(file.size(), big.size());
    EXPECT_EQ(file.end(), add + big.size());
    EXPECT_EQ(std::memcmp(add, big.data(), big.size()), 0);

    const unsigned char* old_view = add;
    ASSERT_TRUE(is_mapped(old_view));
    // Offset 65536 lies well inside the 100000 bytes, so with the usual page sizes the release has
    // to reach beyond the first page.
    EXPECT_TRUE(maps_file_at(old_view + 65536, "big.dat"));
    unsigned char* again = file.retry(path("small.dat").c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(file.size(), 4u);
    EXPECT_EQ(std::memcmp(again, "tiny", 4), 0);
    EXPECT_FALSE(maps_file_at(old_view + 65536, "big.dat"));

    const unsigned char* small_view = again;
    EXPECT_TRUE(maps_file_at(small_view, "small.dat"));
    // A failed retry still gives up the earlier view: the object ends up empty and does not fall
    // back to small.dat.
    EXPECT_EQ(file.retry(path("missing.dat").c_str()), nullptr);
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.size(), 0u);
    EXPECT_FALSE(maps_file_at(small_view, "small.dat"));
}

TEST_F(IoMapped, DestructorReleasesTheView)
{
    make("some.dat", std::string(8192, 's'));
    // Declared outside the block so that the address can still be looked up once the destructor
    // has run.
    const unsigned char* view;
    {
        unsigned char* add = nullptr;
        VMappedFile file(path("some.dat").c_str(), &add);
        ASSERT_NE(add, nullptr);
        view = add;
        EXPECT_TRUE(is_mapped(view));
        EXPECT_TRUE(maps_file_at(view, "some.dat"));
    }
    EXPECT_FALSE(maps_file_at(view, "some.dat"));
}

TEST_F(IoMapped, FolderSeparatorsAndLetterCase)
{
    std::filesystem::create_directories(path("Terrain"));
    make("Terrain/Tile.ENV", "abc");
    unsigned char* add = nullptr;
    // Both the folder and the file are spelled in another case than on disk, and the mapping must
    // still find Terrain/Tile.ENV.
    VMappedFile file((dir_ + ":terrain:tile.env").c_str(), &add);
    ASSERT_NE(add, nullptr);
    // The size is passed because a mapped view has no terminating NUL to rely on.
    EXPECT_EQ(std::string((const char*)add, file.size()), "abc");
}
