/* The binary interface between the simulator and the plug-in manager
   library: the manager's 14 entry points, the 51-slot callback table the
   simulator hands it, the accessor types of the data references and the
   drawing state of a drawn aircraft. Plain C (a plug-in written in C
   includes it as it is); ints are 32 bits. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
/* Fixes the memory layout and the call signatures on which the simulator and a separately built
   plug-in manager must agree; it runs no code itself. The simulator hands its AVPMHooks table to
   the manager through AVPMInitializePlugins_f. Calls into the simulator then go through that
   table, and calls the other way go through the manager's entry points. Data references work by
   registration: typed accessor functions travel together with two untyped pointers. Field order,
   parameter order and integer widths are all part of the contract, so changing one of them means
   rebuilding both sides. */
#define AVPM_STATIC_ASSERT(what, why) static_assert(what, why)
extern "C" {
#else
/* C spells the check _Static_assert where C++ has static_assert; the macro lets the two layout
   checks below compile in both languages. */
#define AVPM_STATIC_ASSERT(what, why) _Static_assert(what, why)
#endif

/* The drawing state a plug-in passes with AVDrawPlane. A plug-in built for a
   shorter record sets structSize to its own size; later fields take their
   defaults (thrust 0.3, the rest 0). */
typedef struct AVPMPlaneDrawState_t AVPMPlaneDrawState_t;
/* New fields may only go at the end, because AVDrawPlane copies the first structSize bytes over
   its defaults. A record of 28 bytes, for example, covers structSize and the six floats up to
   wingSweep, so thrust keeps its default. */
struct AVPMPlaneDrawState_t {
    /* Counts bytes, this field included. AVDrawPlane takes zero or a negative size as no record at
       all and draws with the defaults. */
    int32_t structSize;
    float gearPosition, flapRatio, spoilerRatio, speedBrakeRatio, slatRatio, wingSweep, thrust,
        yolkPitch, yolkHeading, yolkRoll;
};
/* One 4-byte integer and ten 4-byte floats make 44, so this also proves that the compiler put no
   padding between them. */
AVPM_STATIC_ASSERT(sizeof(AVPMPlaneDrawState_t) == 44, "the drawing state keeps its 44 bytes");

/* ---- the callbacks (the simulator's side) --------------------------------
   Text a callback writes into a plug-in's buffer: the sizes a plug-in's
   buffers must hold. */
enum {
    /* The size includes the terminating zero: a longer path arrives cut to 511 characters. */
    AVPM_PATH_BYTES = 512,       /* AVGetSystemPath, AVGetPrefsPath */
    /* Path and name are two separate buffers of this size, each with at most 499 characters and
       the zero. */
    AVPM_PLANE_PATH_BYTES = 500, /* AVGetPlaneName, each text */
    AVPM_NAV_ID_BYTES = 32,      /* AVGetNavAidInfo's id, AVGetFMSEntryInfo's id */
    AVPM_NAV_NAME_BYTES = 256,   /* AVGetNavAidInfo's name */
    /* A single byte has no room for a character and a terminator, so it must not be read as a
       string. */
    AVPM_REGION_BYTES = 1        /* AVGetNavAidInfo's inRegion: one byte */
};

typedef void (*AVPMGetScreenSize_f)(int32_t* w, int32_t* h);
/* With unclamped at 0 the y value is limited to an upper bound; x is passed through either way. */
typedef void (*AVPMGetMouseLocation_f)(int32_t* x, int32_t* y, int32_t unclamped);
/* All parameters are on/off flags except texUnits, which is a number of texture units and is
   brought into the range 0 to 4. */
typedef void (*AVPMSetGraphicsState_f)(int32_t fog, int32_t texUnits, int32_t lighting,
                                       int32_t alphaTesting, int32_t alphaBlending,
                                       int32_t depthTesting, int32_t depthWriting);
typedef void (*AVPMBindTexture2d_f)(int32_t textureId, int32_t unit);
/* The caller owns ids and must give it room for count entries. */
typedef void (*AVPMGenerateTextureIDs_f)(int32_t* ids, int32_t count);
typedef int32_t (*AVPMGetTexture_f)(int32_t which);
/* Latitude and longitude are in degrees; alt is the height above the planet's radius, in the unit
   of that radius. */
typedef void (*AVPMWorldToLocal_f)(double lat, double lon, double alt, double* x, double* y,
                                   double* z);
typedef void (*AVPMLocalToWorld_f)(double x, double y, double z, double* lat, double* lon,
                                   double* alt);
typedef void (*AVPMDrawTranslucentDarkBox_f)(int32_t left, int32_t top, int32_t right,
                                             int32_t bottom);
/* wrap points to the line width and may be null for practically no wrapping. A null rgb keeps the
   colour of the previous text call. */
typedef void (*AVPMDrawString_f)(float* rgb, int32_t x, int32_t y, const char* text,
                                 int32_t* wrap, int32_t font);
typedef void (*AVPMDrawNumber_f)(float* rgb, int32_t x, int32_t y, double value, int32_t digits,
                                 int32_t decimals, int32_t showSign, int32_t font);
typedef void (*AVPMGetFontDimensions_f)(int32_t font, int32_t* width, int32_t* height,
                                        int32_t* digitsOnly);
typedef float (*AVPMGetElapsedTime_f)(void);
/* The angles come as pitch, heading, roll, while AVPMDrawPlane_f takes pitch, roll, heading. All
   are floats, so the compiler does not notice a swap. */
typedef void (*AVPMReadCameraPosition_f)(float* x, float* y, float* z, float* pitch,
                                         float* heading, float* roll, float* zoom);
/* state may be null, in which case the defaults are drawn. */
typedef void (*AVPMDrawPlane_f)(int32_t p, float x, float y, float z, float pitch, float roll,
                                float heading, int32_t mode, AVPMPlaneDrawState_t* state);
/* Path comes before name here and in AVPMGetPlaneName_f; AVPMUpdatePlaneNameAndPath_f has them the
   other way round. */
typedef void (*AVPMLoadPlane_f)(int32_t p, const char* path, const char* name);
typedef void (*AVPMGetPlaneName_f)(int32_t p, char* path, char* name);
typedef int32_t (*AVPMCountPlanes_f)(void);
typedef void (*AVPMLoadAirport_f)(const char* id);
typedef void (*AVPMSimulateKeyPress_f)(int32_t a, int32_t b);
typedef void (*AVPMSpeakString_f)(const char* text);
typedef void (*AVPMCommandKeyStroke_f)(int32_t id);
/* ids is a list ended by a 0 entry, not a counted array. The two flags choose between press and
   release, and between the one and the always variant. */
typedef void (*AVPMCommandButtonPress_f)(int32_t* ids, int32_t release, int32_t always);
typedef void (*AVPMGetSystemPath_f)(char* out);
typedef void (*AVPMGetPrefsPath_f)(char* out);
typedef void (*AVPMGetVersions_f)(int32_t* sim, int32_t* avpm);
typedef int32_t (*AVPMGetLanguage_f)(void);
typedef void (*AVPMDebugString_f)(const char* text);
/* Returns the new menu's number, which the other menu calls take as menu, or -1 when refused. A
   parentMenu of 0 or less means no parent, and parentItem is then ignored. */
typedef int32_t (*AVPMCreateMenu_f)(int32_t parentMenu, int32_t parentItem, const char* name);
/* Returns the item's command code, a negative number below -1, or -1 when refused. */
typedef int32_t (*AVPMAppendMenu_f)(int32_t menu, int32_t item, const char* name, int32_t check);
/* Takes the same arguments as AVPMAppendMenu_f but returns nothing, so a refusal is not reported
   to the plug-in. */
typedef void (*AVPMSetMenuTitle_f)(int32_t menu, int32_t item, const char* name, int32_t check);
typedef void (*AVPMDestroyMenu_f)(int32_t menu);
typedef void (*AVPMReinitFlight_f)(int32_t situation, int32_t start);
typedef void (*AVPMShiftScenery_f)(void);
typedef int32_t (*AVPMGetFirstNavAid_f)(void);
typedef int32_t (*AVPMGetNextNavAid_f)(int32_t ref);
typedef int32_t (*AVPMFindFirstNavAidOfType_f)(int32_t bit);
typedef int32_t (*AVPMFindLastNavAidOfType_f)(int32_t bit);
typedef int32_t (*AVPMFindNavAid_f)(const char* nameFragment, const char* idFragment, float* lat,
                                    float* lon, int32_t* frequency, int32_t typeBits);
typedef void (*AVPMGetNavAidInfo_f)(int32_t ref, int32_t* type, float* lat, float* lon,
                                    float* height, int32_t* frequency, float* heading, char* id,
                                    char* name, char* inRegion);
typedef int32_t (*AVPMCountFMSEntries_f)(void);
typedef int32_t (*AVPMGetDisplayedFMSEntry_f)(void);
typedef int32_t (*AVPMGetDestinationFMSEntry_f)(void);
typedef void (*AVPMSetDisplayedFMSEntry_f)(int32_t i);
typedef void (*AVPMSetDestinationFMSEntry_f)(int32_t i);
typedef void (*AVPMGetFMSEntryInfo_f)(int32_t i, int32_t* type, char* id, int32_t* ref,
                                      int32_t* altitude, float* lat, float* lon);
typedef void (*AVPMSetFMSEntryInfo_f)(int32_t i, int32_t ref, int32_t altitude);
typedef void (*AVPMSetFMSEntryLatLon_f)(int32_t i, float lat, float lon, int32_t altitude);
typedef void (*AVPMClearFMSEntry_f)(int32_t i);
typedef int32_t (*AVPMGetGPSDestinationType_f)(void);
typedef int32_t (*AVPMGetGPSDestination_f)(void);

/* The callback table: version 2, its own size, then the 51 callbacks. */
typedef struct AVPMHooks AVPMHooks;
/* The manager finds a callback by its offset, so the order below is fixed: a slot inserted or
   moved would send later calls to the wrong function, with other arguments. */
struct AVPMHooks {
    int32_t version;
    int32_t structSize;
    /* Slots 1 to 34, up to ShiftScenery, are the callbacks that plg_callbacks.cpp implements. */
    AVPMGetScreenSize_f GetScreenSize;
    AVPMGetMouseLocation_f GetMouseLocation;
    AVPMSetGraphicsState_f SetGraphicsState;
    AVPMBindTexture2d_f BindTexture2d;
    AVPMGenerateTextureIDs_f GenerateTextureIDs;
    AVPMGetTexture_f GetTexture;
    AVPMWorldToLocal_f WorldToLocal;
    AVPMLocalToWorld_f LocalToWorld;
    AVPMDrawTranslucentDarkBox_f DrawTranslucentDarkBox;
    AVPMDrawString_f DrawString;
    AVPMDrawNumber_f DrawNumber;
    AVPMGetFontDimensions_f GetFontDimensions;
    AVPMGetElapsedTime_f GetElapsedTime;
    AVPMReadCameraPosition_f ReadCameraPosition;
    AVPMDrawPlane_f DrawPlane;
    AVPMLoadPlane_f LoadPlane;
    AVPMGetPlaneName_f GetPlaneName;
    AVPMCountPlanes_f CountPlanes;
    AVPMLoadAirport_f LoadAirport;
    AVPMSimulateKeyPress_f SimulateKeyPress;
    AVPMSpeakString_f SpeakString;
    AVPMCommandKeyStroke_f CommandKeyStroke;
    AVPMCommandButtonPress_f CommandButtonPress;
    AVPMGetSystemPath_f GetSystemPath;
    AVPMGetPrefsPath_f GetPrefsPath;
    AVPMGetVersions_f GetVersions;
    AVPMGetLanguage_f GetLanguage;
    AVPMDebugString_f DebugString;
    AVPMCreateMenu_f CreateMenu;
    AVPMAppendMenu_f AppendMenu;
    AVPMSetMenuTitle_f SetMenuTitle;
    AVPMDestroyMenu_f DestroyMenu;
    AVPMReinitFlight_f ReinitFlight;
    AVPMShiftScenery_f ShiftScenery;
    /* From here on come the 17 navigation slots, 35 to 51: navaids, flight plan entries and the
       GPS destination. */
    AVPMGetFirstNavAid_f GetFirstNavAid;
    AVPMGetNextNavAid_f GetNextNavAid;
    AVPMFindFirstNavAidOfType_f FindFirstNavAidOfType;
    AVPMFindLastNavAidOfType_f FindLastNavAidOfType;
    AVPMFindNavAid_f FindNavAid;
    AVPMGetNavAidInfo_f GetNavAidInfo;
    AVPMCountFMSEntries_f CountFMSEntries;
    AVPMGetDisplayedFMSEntry_f GetDisplayedFMSEntry;
    AVPMGetDestinationFMSEntry_f GetDestinationFMSEntry;
    AVPMSetDisplayedFMSEntry_f SetDisplayedFMSEntry;
    AVPMSetDestinationFMSEntry_f SetDestinationFMSEntry;
    AVPMGetFMSEntryInfo_f GetFMSEntryInfo;
    AVPMSetFMSEntryInfo_f SetFMSEntryInfo;
    AVPMSetFMSEntryLatLon_f SetFMSEntryLatLon;
    AVPMClearFMSEntry_f ClearFMSEntry;
    AVPMGetGPSDestinationType_f GetGPSDestinationType;
    AVPMGetGPSDestination_f GetGPSDestination;
};
/* The two leading integers fill 8 bytes, so the pointers start aligned without padding. With
   8-byte pointers the table takes 8 + 408 = 416 bytes, with 4-byte pointers 8 + 204 = 212. */
AVPM_STATIC_ASSERT(sizeof(AVPMHooks) == 8 + 51 * sizeof(void*), "two sizes and 51 callbacks");

/* ---- data reference accessors --------------------------------------------
   Type bits of a data reference. */
enum { AVPM_INT = 1,
       AVPM_FLOAT = 2,
       AVPM_DOUBLE = 4,
       AVPM_FLOAT_ARRAY = 8,
       AVPM_INT_ARRAY = 16,
       AVPM_BYTES = 32 };

/* ref is an untyped pointer that the accessor itself must know how to interpret; registration
   carries one pointer for reading and one for writing. */
typedef int32_t (*AVPMGetInt_f)(void* ref);
typedef void (*AVPMSetInt_f)(void* ref, int32_t v);
typedef float (*AVPMGetFloat_f)(void* ref);
typedef void (*AVPMSetFloat_f)(void* ref, float v);
typedef double (*AVPMGetDouble_f)(void* ref);
typedef void (*AVPMSetDouble_f)(void* ref, double v);
/* The array readers return a count-sized integer while the array writers return nothing, so a
   writer cannot tell its caller how much it stored. */
typedef int32_t (*AVPMGetIntArray_f)(void* ref, int32_t* out, int32_t offset, int32_t max);
typedef void (*AVPMSetIntArray_f)(void* ref, int32_t* in, int32_t offset, int32_t max);
typedef int32_t (*AVPMGetFloatArray_f)(void* ref, float* out, int32_t offset, int32_t max);
typedef void (*AVPMSetFloatArray_f)(void* ref, float* in, int32_t offset, int32_t max);
typedef int32_t (*AVPMGetBytes_f)(void* ref, void* out, int32_t offset, int32_t max);
typedef void (*AVPMSetBytes_f)(void* ref, void* in, int32_t offset, int32_t max);

/* ---- the manager's entry points ----------------------------------------- */
typedef int32_t (*AVPMInitializePlugins_f)(const char* folder, AVPMHooks* hooks);
typedef void (*AVPMShutdownPlugins_f)(void);
typedef int32_t (*AVPMDoDrawingHook_f)(int32_t phase);
typedef int32_t (*AVPMMouseClickHook_f)(int32_t x, int32_t y, int32_t status);
/* wParam and lParam are as wide as a pointer, so 64-bit message values pass through uncut. */
typedef int32_t (*AVPMKeyPressHook_f)(int32_t message, intptr_t wParam, intptr_t lParam);
typedef int32_t (*AVPMEventHook_f)(int32_t code, float time, float f2, intptr_t arg, intptr_t a2);
/* The same seven values in the same order as AVPMReadCameraPosition_f, passed by pointer so that
   the callee can change them. */
typedef int32_t (*AVPMCameraHook_f)(float* x, float* y, float* z, float* pitch, float* heading,
                                    float* roll, float* zoom);
/* The twelve accessors are told apart by position: reader before writer, for int, float, double,
   int array, float array and bytes. The int array pair precedes the float array pair, although the
   type bits number them the other way round. */
typedef void (*AVPMRegisterDataAccessor_f)(
    const char* name, int32_t type, int32_t writable, AVPMGetInt_f, AVPMSetInt_f, AVPMGetFloat_f,
    AVPMSetFloat_f, AVPMGetDouble_f, AVPMSetDouble_f, AVPMGetIntArray_f, AVPMSetIntArray_f,
    AVPMGetFloatArray_f, AVPMSetFloatArray_f, AVPMGetBytes_f, AVPMSetBytes_f, void* readRef,
    void* writeRef);
typedef void (*AVPMUnregisterDataAccessor_f)(const char* name);
typedef int32_t (*AVPMMenuHook_f)(int32_t code);
typedef int32_t (*AVPMCheckMenuHook_f)(int32_t menu, int32_t item, int32_t* check);
typedef int32_t (*AVPMMenuItemEnabled_f)(int32_t menu, int32_t item);
typedef int32_t (*AVPMGetNumberPlanesToHandle_f)(int32_t count, int32_t placing);
/* Name comes before path, the reverse of AVPMLoadPlane_f. Both are plain text pointers, so a swap
   compiles without complaint. */
typedef void (*AVPMUpdatePlaneNameAndPath_f)(int32_t p, const char* name, const char* path);

#ifdef __cplusplus
} /* extern "C" */
#endif
