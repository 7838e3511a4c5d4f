// The scenery editor's answers to the platform's per-program entry points.
// Its frame routine and commands stand in until the editor is built: it
// opens on an empty main screen with its menus and its settings.
#include "apps/geoforge/geoforge.h"

#include "render/render.h"
#include "world/world.h"

stg_struct stg;

int APPLICATION_program()
{
    return APP_SCENERY_EDITOR;
}

void APPLICATION_clear_records()
{
    clear_record(stg);
    clear_record(env);
    clear_record(ren);
    ren_editor = 1;   // the editor's own start-up stages and land textures
}

int APPLICATION_prefs_block(int type, int mode)
{
    return gf::prefs_block(type, mode);
}

void GF_start()
{
    PENDING();
    gf::stg_start();
    handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path);
    gf::stg_force();
    GF_menu_install();
}

void APPLICATION_update()
{
    PENDING();
    OGL_plot_background();
}

void APPLICATION_handlekey(int key_type, int key)
{
    PENDING();
    (void)key_type;
    (void)key;
}

void APPLICATION_handlemenu(int code)
{
    PENDING();
    (void)code;
}
