// The host layer's window, OpenGL context, message queue and large-page hint.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/host.h"
#include "tests/platform/gl_env.h"

TEST(HostContext, DoubleBufferedWithDepthAndCompatibilityDrawing)
{
    ASSERT_TRUE(gl_test_context(1024, 768));
    int w = 0, h = 0;
    HOST_window_size(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 16);
    GLboolean dbl = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &dbl);
    EXPECT_TRUE(dbl);

    // Immediate mode must work: that is the compatibility profile. The
    // context is shared with the drawing cases, which leave fog, textures,
    // lighting, blending and tests on as the programs do: plain colour here,
    // and their settings back afterwards.
    auto active_texture = (void (*)(GLenum))HOST_gl_proc("glActiveTextureARB");
    ASSERT_NE(active_texture, nullptr);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    GLint units = 1, unit = GL_TEXTURE0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    for (int u = 0; u < units; u++) {
        active_texture(GL_TEXTURE0 + u);
        glDisable(GL_TEXTURE_2D);
    }
    active_texture(unit);
    for (GLenum cap : {GL_FOG, GL_LIGHTING, GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_SCISSOR_TEST,
                       GL_STENCIL_TEST, GL_COLOR_LOGIC_OP})
        glDisable(cap);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_test_pixel_space(1024, 768);
    glDisable(GL_CULL_FACE);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex2f(10, 10);
    glVertex2f(20, 10);
    glVertex2f(20, 20);
    glVertex2f(10, 20);
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    unsigned char in[3], out[3];
    gl_test_pixel(15, 15, in);
    gl_test_pixel(30, 30, out);
    EXPECT_EQ(in[0], 255);
    EXPECT_EQ(in[2], 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 255);
    glPopAttrib();
}

TEST(HostContext, EntryPointsByName)
{
    ASSERT_TRUE(gl_test_context());
    EXPECT_NE(HOST_gl_proc("glActiveTextureARB"), nullptr);
    EXPECT_NE(HOST_gl_proc("glMultiTexCoord2fARB"), nullptr);
    EXPECT_NE(HOST_gl_proc("glMultiTexCoord2fvARB"), nullptr);
}

TEST(HostContext, ResizeKeepsTheContext)
{
    ASSERT_TRUE(gl_test_context(1280, 1024));
    int w = 0, h = 0;
    HOST_window_size(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[3];
    gl_test_pixel(1279, 1023, px);
    EXPECT_EQ(px[1], 255);
    ASSERT_TRUE(gl_test_context(1024, 768));
    HOST_window_size(&w, &h);
    EXPECT_EQ(w, 1024);
}

namespace {
int g_seen[4];
int64_t test_proc(void*, uint32_t msg, uint64_t wparam, int64_t)
{
    if (msg == 0x0400) g_seen[wparam & 3]++;
    return 0;
}
}  // namespace

TEST(HostMessages, QueuedInOrderAndDispatchedToTheProcedure)
{
    ASSERT_TRUE(gl_test_context());
    HOST_msg m;
    while (HOST_peek_message(&m)) {
    }
    HOST_post_message(0x0400, 1, 0);
    HOST_post_message(0x0400, 2, 0);
    HOST_set_window_proc(nullptr);
    ASSERT_TRUE(HOST_peek_message(&m));
    EXPECT_EQ(m.msg, 0x0400u);
    EXPECT_EQ(m.wparam, 1u);
    EXPECT_EQ(HOST_dispatch_message(&m), 0);  // nobody to take it
    HOST_set_window_proc(test_proc);
    ASSERT_TRUE(HOST_peek_message(&m));
    EXPECT_EQ(m.wparam, 2u);
    memset(g_seen, 0, sizeof g_seen);
    EXPECT_EQ(HOST_dispatch_message(&m), 1);
    EXPECT_EQ(g_seen[2], 1);
    HOST_set_window_proc(nullptr);
}

TEST(HostMessageBox, NoDisplayMeansNotShown)
{
    // In a child process without a display the box cannot be shown; the call
    // must come back at once with 0 rather than wait for a click. The child
    // starts afresh: a forked copy would share this process's connection to
    // the display, and its traffic there would break the window of the cases
    // that follow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            alarm(20);
            _exit(HOST_message_box("Skyhold Message", "text") == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The mapping of the process's memory that holds addr: its "VmFlags" line
// from /proc/self/smaps, empty when not found.
static std::string host_vm_flags(const void* addr)
{
    FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f) return "";
    const uintptr_t a = reinterpret_cast<uintptr_t>(addr);
    bool inside = false;
    std::string flags;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long lo = 0, hi = 0;
        if (std::sscanf(line, "%lx-%lx ", &lo, &hi) == 2 && std::strchr(line, '-') < std::strchr(line, ' ')) {
            inside = lo <= a && a < hi;
            continue;
        }
        if (inside && std::strncmp(line, "VmFlags:", 8) == 0) {
            flags = line + 8;
            break;
        }
    }
    std::fclose(f);
    return flags;
}

TEST(HostLargePages, HintLeavesTheStaticRecordsAsTheyWere)
{
    // a record of the zero-filled storage, part written before the hint
    static unsigned char record[8 << 20];
    for (size_t i = 0; i < sizeof record; i += 4093) record[i] = (unsigned char)(i * 7 + 1);

    if (access("/sys/kernel/mm/transparent_hugepage/enabled", F_OK) != 0)
        GTEST_SKIP() << "this system has no large pages for ordinary memory";
    const long hinted = HOST_prefer_large_pages();
    const long block = 2L << 20;
    ASSERT_GE(hinted, block);
    EXPECT_EQ(hinted % block, 0);

    for (size_t i = 0; i < sizeof record; i++) {
        const unsigned char want = i % 4093 == 0 ? (unsigned char)(i * 7 + 1) : 0;
        ASSERT_EQ(record[i], want) << i;
    }
    // whole blocks inside the record are marked for large pages
    EXPECT_NE(host_vm_flags(record + (4 << 20)).find(" hg"), std::string::npos) << host_vm_flags(record + (4 << 20));
}
