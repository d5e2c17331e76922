#pragma once

#include <cstdint>

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxLight.h"
#include "platform/gfx/GfxSystem.h"
#include "platform/math/Matrix4.h"

// Back-buffer size in pixels, against which all 2D layout is computed (800 x 600 until
// Graphics::InitD3D sets it).
extern int ScreenWidth;
extern int ScreenHeight;

// The thin layer over the game's one graphics device: creation from the window and the
// configured display settings, the frame bracket, the render-state groups, lights, the
// default material, the debug text font and the recovery from a lost device. All state is
// global to the program; main thread only.
namespace Graphics {

// Services of other subsystems the frame calls into, and the two actions tests replace.
struct Hooks {
    void (*updateProceduralTextures)() = nullptr;  // BeginFrame, after BeginScene
    void (*proceduralTexturesLost)() = nullptr;    // EndFrame, when the device was lost
    void (*flushScreenText)() = nullptr;           // EndFrame, inside the font bracket
    void (*sleepMilliseconds)(int ms) = nullptr;   // null: really sleep
    void (*exitProgram)(int code) = nullptr;       // null: std::exit
};
void SetHooks(const Hooks& hooks);
// The same, one service at a time (each owner sets its own).
void SetProceduralTextureHooks(void (*update)(), void (*lost)());
void SetScreenTextFlush(void (*flush)());
void SetSleepHook(void (*sleepMilliseconds)(int ms));
void SetExitHook(void (*exitProgram)(int code));
// Ends the program with the code through the exit hook; returns only when a test's hook
// does.
void ExitProgram(int code);

// The graphics system InitD3D creates the device with. Null (the default) makes InitD3D use
// OpenGL; tests and headless runs hand in a RecordingSystem, which they keep owning.
void UseSystem(platform::GfxSystem* system);

// Creates the device on the window (its native handle: the SDL_Window*) with the
// configured size, colour depth (16, 32, or anything else for the desktop's) and windowed
// flag; sets ScreenWidth/ScreenHeight and the default states. 0, or E_FAIL (0x80004005)
// after a trace. A width or height of 0, or below 640 x 480, takes the desktop's mode.
platform::GfxResult InitD3D(void* window, int width, int height, int depth, bool windowed);
// Does nothing else; answers 0.
platform::GfxResult InitGeometry();
// Only called before quitting: empties the scene's lists, releases every texture, the
// font, the device and the system. Resources still held elsewhere become inert.
void Cleanup();

// Clears target and depth, begins the scene, steps the procedural textures and sets the
// camera matrices.
void BeginFrame();
// Measures the frame (FrameTime), draws the queued debug text, ends the scene and presents;
// a lost device is noted for IsDeviceLost.
void EndFrame();
// Clears the depth buffer only (to 1.0).
void ClearDepth();

// Switches the groups whose bits differ from the current set: every group that goes off
// before any group that comes on, in the order Lighting, NoCull, SphereMap, AlphaBlend,
// Additive. Bits that stay as they are cost no device call.
void SetRenderFlags(int flags);
// The neutral state of 2D drawing: every group off, Z writes on.
void ResetRenderStates();
// Asks for Z writes off (true) or allows them again (false). Z writes are on exactly when
// no disable is in force and Additive is not set; the device is called only on a change.
void SetZWriteDisabled(bool disabled);
// SetLight then LightEnable(index, true); remembered for a reset.
void SetLight(std::uint32_t index, const platform::GfxLight& light);
void DisableLight(std::uint32_t index);
void ApplyDefaultMaterial();
void SetClearColour(int r, int g, int b);
void SetAmbient(int r, int g, int b);
void SetDebugTextColour(int r, int g, int b);
// One line of debug text with its top-left corner at (x, y); nothing without the font.
void DebugTextAt(int x, int y, const char* text);
void BeginText();
void EndText();

bool IsDeviceLost();
// Called instead of a frame while the device is lost: true once it is usable again (after
// a reset), false after a 100 ms sleep while it stays lost. A failed reset ends the
// program with exit code 3.
bool TryRestoreDevice();
// What a reset destroyed: the font's objects, procedural textures, the default states,
// the ambient colour, the lights and the default material.
void RestoreDeviceObjects();

// The device (null before InitD3D and after Cleanup).
platform::GfxDevice* Device();
// The device font the debug text draws with; text boxes and the chat box share it (null
// when it could not be created).
platform::GfxFont* TextFont();
const platform::PresentParameters& PresentParams();
std::uint32_t ClearColour();
int RenderFlagsInForce();
bool ZWritesOn();
const platform::GfxMaterial& DefaultMaterial();
const platform::Matrix4& SphereMapMatrix();

}  // namespace Graphics
