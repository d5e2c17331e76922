/*
 * Checks the 2D overlay on a recording device: the order of its drawing steps, the vertices of its
 * images and the limits of its lists. Most items here write a mark into the device's call log when
 * the overlay calls them, so one log shows their place among the state changes and draws. Items
 * are added anew for each frame and dropped once Draw has run, while the menu and the visibility
 * settings stay.
 */
#include "render/Overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/GfxVertex.h"
#include "platform/math/MathConstants.h"
#include "render/BitmapFont.h"
#include "render/HudLine.h"
#include "render/Image2D.h"
#include "render/RotatedImage2D.h"
#include "render/TextString.h"
#include "tests/render/RecordingFixture.h"

using platform::RecordingDevice;
using platform::VertexRhwDiffuseTex1;

namespace {

// Items that leave a mark in the device's call log where the overlay calls them.
struct MarkedImage : Image2D {
    // Null until the test sets it, which must happen before the overlay draws the item. The same
    // holds for the other marked types.
    RecordingDevice* device = nullptr;
    std::string name;
    void Draw() override {
        // The mark comes before the real draw, so the image's own device calls follow its name in
        // the log.
        device->Mark(name);
        Image2D::Draw();
    }
};

struct MarkedButton : OverlayButton {
    RecordingDevice* device = nullptr;
    // Only the mark is left and nothing is drawn, so buttons add nothing to the number of draws
    // the test expects.
    void DrawImage() override { device->Mark("button image"); }
    void DrawLabel() override { device->Mark("button label"); }
};

struct MarkedMenu : OverlayMenu {
    RecordingDevice* device = nullptr;
    void Draw() override { device->Mark("menu images"); }
    void DrawText() override { device->Mark("menu text"); }
};

struct MarkedTextBox : OverlayTextBox {
    RecordingDevice* device = nullptr;
    void Draw() override { device->Mark("text box"); }
};

struct MarkedChatBox : OverlayChatBox {
    RecordingDevice* device = nullptr;
    int placed = 0, cleared = 0;
    // None of these start values match the rectangle the overlay passes, so a call that never came
    // cannot look like a placement.
    int x = -1, y = -1, w = -1, h = -1;
    void Place(int px, int py, int pw, int ph) override {
        ++placed;
        x = px;
        y = py;
        w = pw;
        h = ph;
    }
    void DrawBackground() override { device->Mark("chat background"); }
    void DrawLines() override { device->Mark("chat lines"); }
    void Clear() override { ++cleared; }
};

struct MarkedScoreList : OverlayScoreList {
    RecordingDevice* device = nullptr;
    void Draw() override {
        device->Mark("score list");
        // Whatever it leaves behind, the overlay puts its 2D state back.
        device->SetRenderState(platform::RenderState::ZEnable, 1);
    }
};

struct MarkedCursor : OverlayCursor {
    RecordingDevice* device = nullptr;
    void DrawCursor() override { device->Mark("cursor"); }
};

using OverlayFixture = RecordingFixture;

// Twice the signed area of the strip's first triangle in screen pixels (y down): positive
// for the clockwise winding that counter-clockwise culling keeps.
float Winding(const VertexRhwDiffuseTex1* v) {
    // For corners (10, 20), (110, 20) and (10, 70) this is 100 x 50 - 0 x 0 = 5000, so an upright
    // image is positive.
    return (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
}

// Copies the four vertices out while the buffer is locked, so they can be read after the unlock.
// Call it after Draw, which writes the image's current place and colour into the buffer.
std::vector<VertexRhwDiffuseTex1> VerticesOf(Image2D& image) {
    void* data = nullptr;
    // EXPECT is used because ASSERT returns without a value and so works only in void functions.
    EXPECT_EQ(image.vertexBuffer->Lock(&data), platform::kGfxOk);
    const auto* v = static_cast<const VertexRhwDiffuseTex1*>(data);
    std::vector<VertexRhwDiffuseTex1> out(v, v + 4);
    image.vertexBuffer->Unlock();
    return out;
}

void Place(Image2D& image, int x, int y, int w, int h) {
    image.x = x;
    image.y = y;
    image.width = w;
    image.height = h;
    // The texture part starts away from 0 and differs in width and height, so a dropped offset or
    // swapped axes would show in the vertices.
    image.u0 = 0.25f;
    image.v0 = 0.5f;
    image.du = 0.5f;
    image.dv = 0.25f;
}

}  // namespace

TEST_F(OverlayFixture, DrawRunsItsStepsInOrderWithTheirStates) {
    RecordingDevice& d = Device();
    MarkedImage front, back;
    front.device = back.device = &d;
    front.name = "second layer";
    back.name = "first layer";
    // This flag, not the order of adding, puts the image in the first layer.
    back.underlay = true;
    ASSERT_TRUE(front.Load(nullptr, false, 0));
    ASSERT_TRUE(back.Load(nullptr, false, 0));
    Place(front, 0, 0, 10, 10);
    Place(back, 0, 0, 10, 10);
    MarkedButton button;
    MarkedMenu menu;
    MarkedTextBox box;
    MarkedChatBox chat;
    MarkedScoreList scores;
    MarkedCursor cursor;
    button.device = menu.device = box.device = chat.device = scores.device = cursor.device = &d;
    HudLine lines;
    lines.Init(2);
    // Only one of the two lines is set, and the HUD lines account for a single draw in the count
    // below.
    lines.SetLine(0, {1, 2, 0}, {3, 4, 0}, 255, 0, 0);
    TextString text;
    ASSERT_EQ(text.Set("ab", 5, 5, 1, 0, 0), platform::kGfxOk);

    Overlay overlay;
    overlay.SetMenu(&menu);
    overlay.SetChatBox(&chat);
    overlay.SetChatVisible(true);
    overlay.SetScoreList(&scores);
    overlay.SetScoreListVisible(true);
    overlay.SetCursor(&cursor);
    // The second layer's image is added first, yet the first layer is drawn under it.
    overlay.AddImage(&front);
    overlay.AddImage(&back);
    overlay.AddButton(&button);
    overlay.AddTextBox(&box);
    overlay.AddHudLines(&lines);
    text.Submit(overlay, 0xFF112233u);
    // Loading images and building the text also made device calls; only those of overlay.Draw are
    // to be searched.
    d.ClearCalls();
    d.ClearDraws();
    overlay.Draw();

    // The marks and calls of the steps, each after the one before.
    const char* const steps[] = {
        "SetRenderState ZEnable 0",            // 2D state
        "SetRenderState ZWriteEnable 0",       //
        "SetRenderState AlphaTestEnable 1",    //
        "SetRenderState AlphaRef 0",           //
        "SetRenderState AlphaFunc 5",          //
        "SetTextureStageState 0 AlphaArg1 2",  //
        "SetTextureStageState 0 AlphaOp 4",    //
        "SetTextureStageState 0 ColorOp 4",    //
        "SetTextureStageState 0 ColorArg1 2",  //
        "SetTextureStageState 0 ColorArg2 0",  //
        "SetMaterial",                         //
        "SetTexture 1 null",                   //
        "SetTextureStageState 1 ColorOp 1",    //
        "Mark first layer",                    // images, first layer under the second
        "Mark second layer",                   //
        "Mark score list",                     //
        "SetRenderState ZEnable 0",            // the 2D state again
        "Mark button image",                   //
        "Mark menu images",                    //
        "DrawPrimitiveUP",                     // HUD lines
        "Mark chat background",                //
        "SetMaterial",                         // text pass: font material, blending on
        "SetRenderState AlphaBlendEnable 1",   //
        "DrawPrimitive",                       //
        "Mark button label",                   // device-font pass
        "Mark text box",                       //
        "Mark chat lines",                     //
        "Mark menu text",                      //
        "Mark cursor",                         //
        "SetRenderState AlphaFunc 8",          //
        "SetRenderState AlphaTestEnable 0",    //
        "SetRenderState ZWriteEnable 1",       //
        "SetRenderState ZEnable 1",            //
    };
    // Each search starts after the previous match, so the steps must appear in this order, though
    // other calls may lie between them. That is how a repeated step, such as ZEnable 0 after the
    // score list, has to be found a second time.
    int at = 0;
    for (const char* step : steps) {
        const auto& calls = d.Calls();
        int found = -1;
        for (int i = at; i < static_cast<int>(calls.size()); ++i) {
            // Tests for a prefix, so a step can leave out the arguments of a call. DrawPrimitive
            // would also fit DrawPrimitiveUP, but by then the search is already past the HUD
            // lines.
            if (calls[static_cast<std::size_t>(i)].rfind(step, 0) == 0) {
                found = i;
                break;
            }
        }
        ASSERT_GE(found, 0) << "step missing or out of order: " << step;
        at = found + 1;
    }

    // The images drew in the 2D state; the text with the font's material and blending.
    ASSERT_EQ(d.Draws().size(), 1u + 1u + 1u + 2u);
    // Draws 0 and 1 are the two images, 2 is the HUD line, and 3 and 4 are the glyphs of "ab". The
    // other items only left marks.
    const auto& image = d.Draws()[0].state;
    EXPECT_EQ(image.Get(platform::RenderState::ZEnable), 0u);
    EXPECT_EQ(image.Get(platform::RenderState::ZWriteEnable), 0u);
    EXPECT_EQ(image.Get(platform::RenderState::AlphaTestEnable), 1u);
    EXPECT_EQ(image.Get(platform::RenderState::AlphaFunc), platform::Cmp::Greater);
    // Images rely on the alpha test alone; blending comes on later, for the text pass.
    EXPECT_EQ(image.Get(platform::RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(image.Get(1, platform::TextureStageState::ColorOp), platform::TexOp::Disable);
    EXPECT_EQ(image.material, Graphics::DefaultMaterial());
    const auto& glyph = d.Draws()[3].state;
    EXPECT_EQ(glyph.material, BitmapFont::GetMaterial());
    EXPECT_EQ(glyph.Get(platform::RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(glyph.Get(platform::RenderState::ZEnable), 0u);

    // Everything neutral again, the lists empty, the settings kept.
    EXPECT_EQ(Graphics::RenderFlagsInForce(), 0);
    // The device is asked directly, since the flags kept by Graphics do not show states the
    // overlay set itself.
    std::uint32_t value = 0;
    d.GetRenderState(platform::RenderState::ZEnable, value);
    EXPECT_EQ(value, 1u);
    d.GetRenderState(platform::RenderState::ZWriteEnable, value);
    EXPECT_EQ(value, 1u);
    d.GetRenderState(platform::RenderState::AlphaTestEnable, value);
    EXPECT_EQ(value, 0u);
    // No count can be negative, so a sum of 0 means that each list is empty.
    EXPECT_EQ(overlay.FirstLayerCount() + overlay.SecondLayerCount() + overlay.ButtonCount() +
                  overlay.TextBoxCount() + overlay.TextCount() + overlay.HudLineCount(),
              0);
    EXPECT_EQ(overlay.Menu(), &menu);
    EXPECT_TRUE(overlay.ChatVisible());
    EXPECT_TRUE(overlay.ScoreListVisible());
}

TEST_F(OverlayFixture, OptionalStepsAreSkipped) {
    // No menu, hidden chat and score list, no texts: none of their calls happen.
    RecordingDevice& d = Device();
    MarkedMenu menu;
    MarkedChatBox chat;
    MarkedScoreList scores;
    menu.device = chat.device = scores.device = &d;
    Overlay overlay;
    // Both are handed over but not made visible, so this also checks that they start hidden.
    overlay.SetChatBox(&chat);
    overlay.SetScoreList(&scores);
    overlay.Draw();
    // CallIndex gives -1 when no such call is in the log.
    EXPECT_EQ(CallIndex("Mark chat background"), -1);
    EXPECT_EQ(CallIndex("Mark chat lines"), -1);
    EXPECT_EQ(CallIndex("Mark score list"), -1);
    // One material call, the default one of the 2D state: no text pass.
    EXPECT_EQ(d.CallsNamed("SetMaterial").size(), 1u);
    EXPECT_TRUE(d.Draws().empty());
}

TEST_F(OverlayFixture, ImageVerticesPlainTurnedAndRotated) {
    struct Case {
        const char* what;
        bool flag;
        bool rotatedImage;
        float angle;
        int x, y, w, h;
        float px[4], py[4];
    };
    const float kPi = platform::kPi;
    // A plain strip runs top left, top right, bottom left, bottom right. With the rotated flag the
    // box stays 100 x 50 and the corners shift round, so the texture's top edge runs up the left
    // side. A RotatedImage2D turns the box itself: at pi it is 50 wide and 100 high, from 60 - 25
    // = 35 to 85 across and from 45 - 50 = -5 to 95 down.
    const Case cases[] = {
        {"plain", false, false, 0, 10, 20, 100, 50, {10, 110, 10, 110}, {20, 20, 70, 70}},
        {"rotated flag", true, false, 0, 10, 20, 100, 50, {10, 10, 110, 110}, {70, 20, 70, 20}},
        // Centred at (60, 45): upright at pi/2, a quarter turn at pi.
        {"upright", false, true, kPi / 2, 60, 45, 100, 50, {10, 110, 10, 110}, {20, 20, 70, 70}},
        {"quarter turn", false, true, kPi, 60, 45, 100, 50, {35, 35, 85, 85}, {95, -5, 95, -5}},
        {"half turn",
         false,
         true,
         3 * kPi / 2,
         60,
         45,
         100,
         50,
         {110, 10, 110, 10},
         {70, 70, 20, 20}},
    };
    // u runs from 0.25 to 0.25 + 0.5 and v from 0.5 to 0.5 + 0.25. They are the same in every
    // case, because only the positions turn.
    const float tu[4] = {0.25f, 0.75f, 0.25f, 0.75f};
    const float tv[4] = {0.5f, 0.5f, 0.75f, 0.75f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image2D plain;
        RotatedImage2D turned;
        // A reference to the base type, so Draw is called as the overlay would call it and reaches
        // the override of the rotated image.
        Image2D& image = c.rotatedImage ? turned : plain;
        turned.angle = c.angle;
        ASSERT_TRUE(image.Load(nullptr, false, 0));
        Place(image, c.x, c.y, c.w, c.h);
        image.rotated = c.flag;
        image.colour = 0x80FF00FFu;
        Device().ClearDraws();
        image.Draw();
        ASSERT_EQ(Device().Draws().size(), 1u);
        const auto& draw = Device().Draws()[0];
        EXPECT_EQ(draw.call.type, platform::PrimitiveType::TriangleStrip);
        EXPECT_EQ(draw.call.startVertex, 0u);
        EXPECT_EQ(draw.call.primCount, 2u);
        EXPECT_EQ(draw.state.fvf, 0x144u);
        // Four floats of position, a 32-bit colour and two texture floats make 28 bytes.
        EXPECT_EQ(draw.state.streamStride, 28u);
        EXPECT_EQ(draw.state.stream, image.vertexBuffer);
        EXPECT_EQ(draw.state.textures[0], nullptr);
        const auto v = VerticesOf(image);
        for (int i = 0; i < 4; ++i) {
            // Positions get a tolerance because the rotated ones go through sine and cosine. The
            // texture coordinates are sums that floats hold exactly, so they are compared exactly.
            EXPECT_NEAR(v[i].x, c.px[i], 1e-3) << i;
            EXPECT_NEAR(v[i].y, c.py[i], 1e-3) << i;
            EXPECT_EQ(v[i].z, -2.0f);
            EXPECT_EQ(v[i].rhw, 1.0f);
            EXPECT_EQ(v[i].diffuse, 0x80FF00FFu);
            EXPECT_EQ(v[i].u, tu[i]);
            EXPECT_EQ(v[i].v, tv[i]);
        }
        // Every form keeps the winding that the 2D culling lets through.
        EXPECT_GT(Winding(v.data()), 0.0f);
    }
}

// Alpha 255 is kept and every other value here becomes 10: 254 gives 0x0A just as 0 does, so a
// gradual fade cannot be made through SetColour.
TEST_F(OverlayFixture, SetColourKeepsOnlyFullOrFaintAlpha) {
    struct Case {
        int r, g, b, a;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {255, 255, 255, 0, 0x0AFFFFFFu},
        {255, 0, 0, 255, 0xFFFF0000u},
        {1, 2, 3, 254, 0x0A010203u},
        {0, 0, 0, 128, 0x0A000000u},
    };
    for (const Case& c : cases) {
        Image2D image;
        image.SetColour(c.r, c.g, c.b, c.a);
        EXPECT_EQ(image.colour, c.colour) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
}

TEST_F(OverlayFixture, LoadFailuresLeaveAnImageThatDrawsNothing) {
    Image2D missing;
    EXPECT_FALSE(missing.Load("no-such-image.bmp", false, 0));
    EXPECT_EQ(missing.texture, nullptr);
    // Drawing after a failed load must be harmless; the empty draw list is checked once for both
    // images at the end.
    missing.Draw();

    Image2D noBuffer;
    // With 0 the very next buffer creation fails; -1 below turns the fault off again.
    Device().faults.failBufferCreationAfter = 0;
    EXPECT_FALSE(noBuffer.Load(nullptr, false, 0));
    Device().faults.failBufferCreationAfter = -1;
    // Given a size, so that an empty rectangle cannot be the reason why nothing is drawn.
    noBuffer.width = noBuffer.height = 10;
    noBuffer.Draw();
    EXPECT_TRUE(Device().Draws().empty());

    // A second load keeps the one buffer.
    Image2D twice;
    ASSERT_TRUE(twice.Load(nullptr, false, 0));
    // Counted after the first load, so a second buffer or a leaked one would raise the number.
    const std::size_t live = Device().LiveResourceCount();
    platform::GfxVertexBuffer* buffer = twice.vertexBuffer;
    ASSERT_TRUE(twice.Load(nullptr, false, 0));
    EXPECT_EQ(twice.vertexBuffer, buffer);
    EXPECT_EQ(Device().LiveResourceCount(), live);
}

TEST_F(OverlayFixture, FullLayersDropImagesForOneFrame) {
    // 64 images fill the layer, one is refused and one is kept for the next frame. The vector is
    // never resized, so the pointers handed to the overlay stay valid.
    std::vector<Image2D> images(66);
    for (Image2D& image : images) {
        ASSERT_TRUE(image.Load(nullptr, false, 0));
        image.underlay = true;
        image.width = image.height = 4;
    }
    Image2D top;
    ASSERT_TRUE(top.Load(nullptr, false, 0));
    Overlay overlay;
    // AddImage returns the slot it used, counting up from 0 within the layer.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(overlay.AddImage(&images[static_cast<std::size_t>(i)]), i);
    // A full layer answers -1 and keeps what it already has.
    EXPECT_EQ(overlay.AddImage(&images[64]), -1);
    // The other layer still has room.
    EXPECT_EQ(overlay.AddImage(&top), 0);
    overlay.Draw();
    // 64 images of the first layer and one of the second. The refused image was not queued, so it
    // is missing from this frame.
    EXPECT_EQ(Device().Draws().size(), 65u);
    // The next frame starts empty.
    EXPECT_EQ(overlay.AddImage(&images[65]), 0);
    EXPECT_EQ(overlay.FirstLayerCount(), 1);
}

TEST_F(OverlayFixture, OtherFullListsDropTheirItems) {
    // This overlay is never drawn, so the marked items need no device here.
    Overlay overlay;
    MarkedButton button;
    MarkedTextBox box;
    HudLine lines;
    TextString text;
    // The same item can be added again and again, as the lists do not look for duplicates. 40
    // tries leave 32 entries.
    for (int i = 0; i < 40; ++i) overlay.AddButton(&button);
    for (int i = 0; i < 40; ++i) overlay.AddTextBox(&box);
    // HUD lines have more room than the other lists: 130 tries leave 128.
    for (int i = 0; i < 130; ++i) overlay.AddHudLines(&lines);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(overlay.AddText(&text), i);
    EXPECT_EQ(overlay.AddText(&text), -1);
    EXPECT_EQ(overlay.ButtonCount(), 32);
    EXPECT_EQ(overlay.TextBoxCount(), 32);
    EXPECT_EQ(overlay.HudLineCount(), 128);
    EXPECT_EQ(overlay.TextCount(), 32);
}

TEST_F(OverlayFixture, ChatBoxIsPlacedOnceAndOnlyClearedAtShutdown) {
    MarkedChatBox chat;
    chat.device = &Device();
    Overlay overlay;
    overlay.SetChatBox(&chat);
    EXPECT_FALSE(overlay.ChatPlaced());
    overlay.PlaceChatBox();
    // The second call must do nothing, or a chat box moved in the meantime would jump back to its
    // starting place.
    overlay.PlaceChatBox();
    EXPECT_TRUE(overlay.ChatPlaced());
    EXPECT_EQ(chat.placed, 1);
    // The overlay chooses this rectangle itself: 200 wide and 150 high, at the top edge, 200
    // pixels from the left.
    EXPECT_EQ(chat.x, 200);
    EXPECT_EQ(chat.y, 0);
    EXPECT_EQ(chat.w, 200);
    EXPECT_EQ(chat.h, 150);

    MarkedButton button;
    // Queued without a Draw, so it must be Shutdown that empties the list.
    overlay.AddButton(&button);
    overlay.Shutdown();
    // The count is 1 after the shutdown, so neither of the two placing calls cleared the chat.
    EXPECT_EQ(chat.cleared, 1);
    EXPECT_EQ(overlay.ButtonCount(), 0);
}
