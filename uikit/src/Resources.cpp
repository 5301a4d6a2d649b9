// The toolkit's dialog templates, in dialog units of "MS Sans Serif" 8, and its pictures.
#include "uikit/CPicturePainter.h"
#include "uikit/ResourceIds.h"
#include "win32/Windows.h"

namespace {

using SPoints = std::vector<std::pair<double, double>>;

// The background of every expander state but the pressed one, which is darker.
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kMarkBlue = RGB(0, 84, 166);

// The maker's mark: a "Z" cut out of a disc, in a square at (x, y) of side `size`.
void DrawMark(CPicturePainter& painter, double x, double y, double size, COLORREF disc, COLORREF letter) {
  painter.FillEllipse(x, y, x + size, y + size, disc);
  // The outline of the letter in fractions of the side, listed in drawing order around its edge,
  // so the points cannot be reordered.
  SPoints z = {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.36}, {0.40, 0.64}, {0.75, 0.64}, {0.75, 0.75},
               {0.25, 0.75}, {0.25, 0.64}, {0.60, 0.36}, {0.25, 0.36}};
  // Scales the points in place: with x 8 and size 44, as in the logo, 0.25 becomes 19.
  for (auto& [px, py] : z) {
    px = x + px * size;
    py = y + py * size;
  }
  painter.FillPolygon(z, letter);
}

SBitmapResource Logo() {
  return DrawnTwice(396, 52, RGB(255, 255, 255), [](CPicturePainter& p) {
    // The gradient covers the whole picture, so it has to come before the mark and the strip.
    p.FillGradient(0, 0, 396, 52, RGB(255, 255, 255), RGB(214, 228, 243));
    DrawMark(p, 8, 4, 44, kMarkBlue, RGB(255, 255, 255));
    // A strip of film running from the mark.
    p.FillRect(60, 18, 388, 34, RGB(40, 40, 48));
    // Holes are 6 wide and 12 apart; the last, number 26, spans 376 to 382 and stays inside the
    // strip's end at 388.
    for (int hole = 0; hole < 27; ++hole) p.FillRect(64 + hole * 12, 22, 70 + hole * 12, 30, RGB(250, 250, 250));
  });
}

// One size only: a splash shows on a normal display before anything else does.
SBitmapResource Splash() {
  CPicturePainter p(400, 300, kMarkBlue);
  p.FillGradient(0, 0, 400, 300, RGB(16, 52, 104), RGB(4, 18, 40));
  // A side of 120 at x 140 centres the mark in the width of 400, with the logo's two colours
  // exchanged.
  DrawMark(p, 140, 60, 120, RGB(255, 255, 255), kMarkBlue);
  p.FillRect(0, 228, 400, 268, RGB(20, 20, 24));
  // Twenty holes 20 apart fill the width of 400, the first from 6 to 16 and the last from 386 to
  // 396. The two rows each keep 4 units from the edge of the band.
  for (int hole = 0; hole < 20; ++hole) {
    p.FillRect(6 + hole * 20, 232, 16 + hole * 20, 240, RGB(230, 230, 230));
    p.FillRect(6 + hole * 20, 256, 16 + hole * 20, 264, RGB(230, 230, 230));
  }
  // Drawn last, or the gradient and the band would cover the border.
  p.FrameRect(0, 0, 400, 300, RGB(120, 150, 190));
  return {p.Take(), {}};
}

// The expander's face: a frame and a triangle pointing right (collapsed) or down (expanded).
SBitmapResource Expander(COLORREF face, COLORREF frame, COLORREF arrow, bool down, double shift) {
  // Only the triangle moves by the shift, not the frame, so a shift of 1 makes the face look
  // pushed in. Unshifted, both triangles are centred across their base on 6.5, the middle of the
  // 13 units.
  return DrawnTwice(13, 13, face, [=](CPicturePainter& p) {
    p.FrameRect(0, 0, 13, 13, frame);
    p.FillPolygon(down ? SPoints{{3 + shift, 4.5 + shift}, {10 + shift, 4.5 + shift}, {6.5 + shift, 9 + shift}}
                       : SPoints{{4.5 + shift, 3 + shift}, {9 + shift, 6.5 + shift}, {4.5 + shift, 10 + shift}},
                  arrow);
  });
}

// The window picker's face and the cursor it shows while the user drags it over a window: the
// face a window with cross-hairs, the cursor the cross-hairs alone, hot in their middle.
constexpr COLORREF kClear = RGB(255, 0, 255);

void DrawCrossHairs(CPicturePainter& p, double centre, double radius, COLORREF colour) {
  // The ring is a full disc with a disc 2 units smaller painted over it in kClear. That inner disc
  // also wipes out whatever was drawn there before.
  p.FillEllipse(centre - radius, centre - radius, centre + radius, centre + radius, colour);
  p.FillEllipse(centre - radius + 2, centre - radius + 2, centre + radius - 2, centre + radius - 2, kClear);
  // The hairs come after the inner disc, which would otherwise erase their middle. They reach 3
  // units past the ring: radius 9 about 16 spans 4 to 28, inside the 32-unit picture.
  p.FillRect(centre - 0.5, centre - radius - 3, centre + 0.5, centre + radius + 3, colour);
  p.FillRect(centre - radius - 3, centre - 0.5, centre + radius + 3, centre + 0.5, colour);
}

SIconResource PickerIcon() {
  return DrawnIcon(32, kClear, [](CPicturePainter& p) {
    p.FillRect(2, 4, 30, 28, RGB(255, 255, 255));
    p.FrameRect(2, 4, 30, 28, RGB(64, 64, 64));
    // The title strip goes over the top of the frame, so it follows FrameRect; the cross-hairs
    // come last, on top of the window.
    p.FillRect(2, 4, 30, 9, kMarkBlue);
    DrawCrossHairs(p, 16, 7, RGB(200, 0, 0));
  });
}

SIconResource PickerCursor() {
  // The hot spot (16, 16) repeats the centre given to DrawCrossHairs; change both together, or the
  // cursor will point beside its cross.
  return DrawnIcon(32, kClear, [](CPicturePainter& p) { DrawCrossHairs(p, 16, 9, RGB(0, 0, 0)); }, 16, 16);
}

// The pictures are drawn once, as the library loads. They stand above sResources because it
// registers their addresses.
const SBitmapResource kLogo = Logo();
const SBitmapResource kSplash = Splash();
const SBitmapResource kExpander = Expander(kFace, RGB(128, 128, 128), RGB(48, 48, 48), false, 0);
// The one state with a shift, together with a darker face, frame and arrow.
const SBitmapResource kExpanderPressed = Expander(RGB(208, 208, 208), RGB(96, 96, 96), RGB(32, 32, 32), false, 1);
const SBitmapResource kExpanderFocused = Expander(kFace, RGB(0, 120, 215), RGB(48, 48, 48), false, 0);
const SBitmapResource kExpanderDisabled = Expander(kFace, RGB(180, 180, 180), RGB(160, 160, 160), false, 0);
// Same colours as the normal face; only the arrow's direction tells them apart.
const SBitmapResource kExpanderChecked = Expander(kFace, RGB(128, 128, 128), RGB(48, 48, 48), true, 0);
const SIconResource kPickerIcon = PickerIcon();
const SIconResource kPickerCursor = PickerCursor();

// DS_SETFONT makes the font named in a template count; dialog units, and so the size of the whole
// dialog, follow from that font.
constexpr DWORD kModal = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// DS_CONTROL lets Tab move between the controls of a panel and those of the dialog that holds it.
constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;

// The button kinds are alternative values, not flags to combine, so a caller's kind replaces
// BS_PUSHBUTTON. The fixed width of 50 sets the margins: OK at x 221 in the 278-wide About dialog
// ends 7 short of the edge.
SDialogItem Button(int id, const char* text, int x, int y, DWORD kind = BS_PUSHBUTTON) {
  return {id, WC_BUTTON, text, x, y, 50, 14, kTab | kind};
}

// Two groups of text, timecode, bar and time left, one above the other, each control with its own
// id so that they can be updated separately. Cancel is the only tab stop, and its IDCANCEL is also
// what Escape and the close box send in Win32 dialogs. The right-aligned texts keep their right
// edge as their length changes.
const SDialogTemplate kProgress{
    kModal, 0, "Progress", "MS Sans Serif", 8, 0, 0, 234, 106,
    {
        {10021, WC_STATIC, "Progress Text...", 7, 7, 156, 8, kLabel},
        {10031, WC_STATIC, "Timecode", 172, 7, 55, 8, WS_VISIBLE | SS_RIGHT},
        {10080, PROGRESS_CLASS, "", 7, 18, 220, 8, WS_VISIBLE | WS_BORDER},
        {10035, WC_STATIC, "Time Left", 7, 28, 220, 8, WS_VISIBLE | SS_RIGHT},
        {10026, WC_STATIC, "Detail...", 7, 48, 156, 8, kLabel},
        {10032, WC_STATIC, "Timecode", 172, 48, 55, 8, WS_VISIBLE | SS_RIGHT},
        {10081, PROGRESS_CLASS, "", 7, 59, 220, 8, WS_VISIBLE | WS_BORDER},
        {10036, WC_STATIC, "Time Left", 7, 70, 220, 8, WS_VISIBLE | SS_RIGHT},
        {IDCANCEL, WC_BUTTON, "Cancel", 177, 85, 50, 14, kTab | BS_PUSHBUTTON},
    }};

// Borderless: the dialog becomes the screen's picture; the caption names it to the desktop only.
const SDialogTemplate kDesktop{DS_SETFONT | WS_POPUP, 0, "Select Region", "MS Sans Serif", 8, 0, 0, 100, 100, {}};

// The text "#10058" is a resource number in Win32's notation: the SS_BITMAP control loads its
// picture by it, so a bitmap must be registered under that number. The items marked -1 are not
// meant to be looked up by id.
const SDialogTemplate kAbout{
    kModal, 0, "About", "MS Sans Serif", 8, 0, 0, 278, 186,
    {
        Button(IDOK, "OK", 221, 165, BS_DEFPUSHBUTTON),
        {-1, WC_STATIC, "#10058", 7, 7, 264, 38, WS_VISIBLE | SS_BITMAP},
        {10023, WC_STATIC, "", 7, 40, 114, 10, kLabel},
        {10024, WC_STATIC, "Version....", 131, 40, 114, 10, kLabel},
        {10025, WC_STATIC, "Copyright (C) Zelkin Software. All rights reserved.", 7, 52, 264, 8, kLabel},
        {-1, WC_STATIC, "Video and audio are read and written with FFmpeg; the windows are drawn with wxWidgets.",
         7, 63, 264, 19, kLabel},
        {10039, WC_LISTVIEW, "", 7, 85, 264, 66, kTab | WS_BORDER | LVS_REPORT},
        Button(10076, "More...", 151, 165),
    }};

// Cancel is the default button here, so Return cancels instead of confirming. Item 10029 is only
// the etched frame; the message goes into 10030, which lies inside it.
const SDialogTemplate kError{
    kModal, 0, "Error", "MS Sans Serif", 8, 0, 0, 210, 85,
    {
        {10029, WC_STATIC, "", 7, 7, 196, 47, WS_VISIBLE | SS_ETCHEDFRAME},
        {10030, WC_STATIC, "", 15, 13, 180, 35, kLabel},
        Button(IDOK, "OK", 93, 64),
        Button(IDCANCEL, "Cancel", 153, 64, BS_DEFPUSHBUTTON),
    }};

// The edit field is multiline but lacks ES_WANTRETURN, so Return presses OK instead of starting a
// new line. ES_AUTOHSCROLL scrolls long lines instead of wrapping them. The message label has the
// id 10020 in each of the prompters and in the selector.
const SDialogTemplate kPrompter{
    kModal, 0, "Dialog", "MS Sans Serif", 8, 0, 0, 186, 70,
    {
        Button(IDOK, "OK", 129, 33, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Cancel", 129, 49),
        {10020, WC_STATIC, "", 7, 7, 115, 20, kLabel},
        {10037, WC_EDIT, "", 7, 32, 115, 31, kTab | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL},
    }};

const SDialogTemplate kIpPrompter{
    kModal, 0, "Dialog", "MS Sans Serif", 8, 0, 0, 186, 58,
    {
        Button(IDOK, "OK", 129, 7, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Cancel", 129, 24),
        {10020, WC_STATIC, "", 7, 7, 114, 28, kLabel},
        {10079, WC_IPADDRESS, "", 7, 38, 100, 13, kTab},
    }};

// The check box toggles itself, so its state has to be read while the dialog still exists.
const SDialogTemplate kRepeatPrompter{
    kModal, 0, "Dialog", "MS Sans Serif", 8, 0, 0, 256, 81,
    {
        Button(IDYES, "Yes", 199, 60, BS_DEFPUSHBUTTON),
        Button(IDNO, "No", 140, 60),
        {10082, WC_BUTTON, "Apply to All", 7, 64, 54, 10, kTab | BS_AUTOCHECKBOX},
        {10020, WC_STATIC, "", 7, 7, 242, 39, kLabel},
    }};

// LBS_NOINTEGRALHEIGHT keeps the list at exactly 86 units, where it would otherwise shrink to
// whole rows. Without LBS_SORT the entries stay in the order they are added.
const SDialogTemplate kSelector{
    kModal, 0, "Dialog", "MS Sans Serif", 8, 0, 0, 301, 132,
    {
        Button(IDOK, "OK", 244, 91, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Cancel", 244, 111),
        {10020, WC_STATIC, "", 7, 7, 227, 26, kLabel},
        {10038, WC_LISTBOX, "", 7, 39, 231, 86,
         kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    }};

// Item 10028 lacks WS_VISIBLE, so the details start hidden and appear only when code shows them.
// The button is owner-drawn, so its face has to be painted by its owner.
const SDialogTemplate kExpandPanel{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 302, 22,
    {
        {10077, WC_BUTTON, "More Settings", 3, 1, 11, 9, kTab | BS_OWNERDRAW},
        {10027, WC_STATIC, "Setting Text", 17, 1, 277, 8, kLabel},
        {10028, WC_STATIC, "Details", 4, 11, 287, 8, WS_BORDER | SS_LEFT},
    }};

// Each entry ties a type and an id to an object defined above, by address. A new resource needs
// both its definition and an entry here; the registration stays last so that everything it points
// to has been constructed.
const CResourceRegistration sResources(&sResources, {
    {RT_DIALOG, uikit::kProgressDialogId, &kProgress},
    {RT_DIALOG, uikit::kErrorDialogId, &kError},
    {RT_DIALOG, uikit::kPrompterDialogId, &kPrompter},
    {RT_DIALOG, uikit::kIpPrompterDialogId, &kIpPrompter},
    {RT_DIALOG, uikit::kRepeatPrompterDialogId, &kRepeatPrompter},
    {RT_DIALOG, uikit::kSelectorDialogId, &kSelector},
    {RT_DIALOG, uikit::kExpandPanelDialogId, &kExpandPanel},
    {RT_DIALOG, uikit::kAboutDialogId, &kAbout},
    {RT_DIALOG, uikit::kDesktopDialogId, &kDesktop},
    {RT_GROUP_ICON, uikit::kPickerIconId, &kPickerIcon},
    {RT_CURSOR, uikit::kPickerCursorId, &kPickerCursor},
    {RT_BITMAP, uikit::kLogoBitmapId, &kLogo},
    {RT_BITMAP, uikit::kSplashBitmapId, &kSplash},
    {RT_BITMAP, uikit::kExpanderBitmapId, &kExpander},
    {RT_BITMAP, uikit::kExpanderPressedBitmapId, &kExpanderPressed},
    {RT_BITMAP, uikit::kExpanderFocusedBitmapId, &kExpanderFocused},
    {RT_BITMAP, uikit::kExpanderDisabledBitmapId, &kExpanderDisabled},
    {RT_BITMAP, uikit::kExpanderCheckedBitmapId, &kExpanderChecked},
});

}  // namespace
