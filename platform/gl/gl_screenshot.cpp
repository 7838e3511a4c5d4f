// Screenshot and the screen background.
#include <GL/gl.h>
#include <sys/statvfs.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/gl/gl.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"

int shot = -1;

void OGL_screenshot() {
  // The next number no file has yet: shots of an earlier session stay.
  std::string path;
  do {
    shot++;
    char num[12];
    int_to_str(shot, num, 1);
    path = app_path + "screenshot_" + num + ".bmp";
  } while (IO_path_exists(path));

  // The interface area: 1024 pixels wide, at most 1024 high, centred.
  int dy = mnw.y_res_now;
  if (dy < 0) dy = 0;
  if (dy > 1024) dy = 1024;
  int x0 = (int)((float)(mnw.x_res_now - 1024) * 0.5f);
  int y0 = (int)((float)(mnw.y_res_now - dy) * 0.5f);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, 1024, dy, GL_RGB, GL_UNSIGNED_BYTE, scratch_array);
  OGL_make_bmp(path, 1024, dy);
}

int OGL_screenshot_room(std::string* why) {
  const std::string folder = IO_resolve_path(app_path);
  int count = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("screenshot_", 0) == 0 && name.size() > 15 && name.compare(name.size() - 4, 4, ".bmp") == 0)
      count++;
  }
  if (count >= OGL_SCREENSHOTS_MAX) {
    *why = "the program folder holds " + std::to_string(count) + " screenshots already.";
    return 0;
  }
  struct statvfs disk;
  if (statvfs(folder.c_str(), &disk) == 0 &&
      (double)disk.f_bavail * (double)disk.f_frsize < OGL_SCREENSHOT_DISK_MIN) {
    *why = "the disk of the program folder is nearly full.";
    return 0;
  }
  return 1;
}

void OGL_fill_window() {
  OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF,
               OGL_DEPTH_WRITE_OFF);
  OGL_setcolorINDEX(28, 1.0f);
  glBegin(GL_QUADS);
  glVertex2f(mnw.x1_pix, mnw.y1_pix);
  glVertex2f(mnw.x1_pix, mnw.y2_pix);
  glVertex2f(mnw.x2_pix, mnw.y2_pix);
  glVertex2f(mnw.x2_pix, mnw.y1_pix);
  glEnd();
}

void OGL_plot_background() {
  if ((mnw.x_off > 0.5f || mnw.y_off > 0.5f) && (mnw.top_win != 0 || display_companion)) {
    OGL_fill_window();
  }

  float osy = 0.0f;
  if (mnw.top_win == 0 && !display_companion) {
    int v = MACIBM_cockpit_view_index();
    float k = 5.0f * mnw.prd_FM;
    const float* target = nullptr;
    if (mnw.look_up_mode == 0) target = mnw.look_up_UP;
    if (mnw.look_up_mode == 1) target = mnw.look_up_CTR;
    if (mnw.look_up_mode == 2) target = mnw.look_up_DN;
    if (target) mnw.look_up = (1.0f - k) * mnw.look_up + k * target[v];
    osy = mnw.look_up;
  }

  int al = ren.current_alpha > 0.99f ? OGL_AL_TEST : OGL_AL_BLEND;
  OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, al, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
  OGL_setcolorINDEX(0, 1.0f);
  OGL_bind(480, 0);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(0.0f, -osy);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(0.0f, 1024.0f - osy);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(1024.0f, 1024.0f - osy);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(1024.0f, -osy);
  glEnd();
}
