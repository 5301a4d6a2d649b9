// The program's pictures, drawn at the sizes the frame and the splash expect, its menu, page
// template and command texts.
#include <vector>

#include "lustrex/ResourceIds.h"
#include "uikit/CPicturePainter.h"

namespace lustrex {
namespace {

using SPoints = std::vector<std::pair<double, double>>;

constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kBlue = RGB(0, 84, 166);
constexpr COLORREF kGreen = RGB(0, 150, 40);
constexpr COLORREF kRed = RGB(200, 20, 20);
constexpr COLORREF kDark = RGB(40, 40, 48);
// Marks the icon's clear area. Nothing in DrawMark may use this colour, or that part would count
// as clear too.
constexpr COLORREF kTransparent = RGB(255, 0, 255);
// The button size ties three things together: the picture strip, the drawing positions in it and
// the toolbar resource. Each button has its symbol in the first 15 units and its caption from 17
// to 62.
constexpr int kButtonWidth = 63, kButtonHeight = 15;

// A frame of film with a play triangle: the program's mark, in a square of side `size` at (x, y).
void DrawMark(CPicturePainter& p, double x, double y, double size) {
  // All positions are fractions of size, so one drawing serves the icon and the splash. The film
  // covers the height from 0.15 to 0.85: at size 32 and y 0 that is 4.8 to 27.2.
  p.FillRect(x, y + size * 0.15, x + size, y + size * 0.85, kDark);
  for (int hole = 0; hole < 4; ++hole) {
    // Four holes, each 0.12 wide, begin 0.24 apart and leave 0.08 free at both ends. At x 20 and
    // size 80 the first runs from 26.4 to 36 and the last from 84 to 93.6, with the film ending at
    // 100.
    const double left = x + size * (0.08 + hole * 0.24), right = left + size * 0.12;
    p.FillRect(left, y + size * 0.2, right, y + size * 0.28, kFace);
    p.FillRect(left, y + size * 0.72, right, y + size * 0.8, kFace);
  }
  // The triangle spans 0.34 to 0.66 of the height, which keeps it clear of the hole rows ending at
  // 0.28 and starting at 0.72.
  p.FillPolygon({{x + size * 0.38, y + size * 0.34}, {x + size * 0.7, y + size * 0.5}, {x + size * 0.38, y + size * 0.66}},
                kGreen);
}

SIconResource ProgramIcon() {
  return DrawnIcon(32, kTransparent, [](CPicturePainter& p) { DrawMark(p, 0, 0, 32); });
}

SBitmapResource Splash() {
  CPicturePainter p(320, 120, kBlue);
  // The gradient covers the whole background, so it has to come before the mark, and the border
  // comes last to lie over both. The mark's square of 80 leaves 20 free above, below and to the
  // left in the height of 120.
  p.FillGradient(0, 0, 320, 120, RGB(16, 52, 104), RGB(4, 18, 40));
  DrawMark(p, 20, 20, 80);
  p.FrameRect(0, 0, 320, 120, RGB(120, 150, 190));
  return {p.Take(), {}};
}

// The symbol of button `index` (Add, Remove, Clear, Preview, Convert) in its 15 x 15 corner; the
// caption follows it.
void DrawSymbol(CPicturePainter& p, int index) {
  // The symbol starts 2 units into its button: button 3 begins at 3 * 63 = 189, so x is 191. The
  // widest symbol reaches x + 12 and so stays inside the corner.
  const double x = index * kButtonWidth + 2;
  switch (index) {
    case 0:
      // Two bars of 11 by 3 cross at their middles to form a plus; Remove below uses the
      // horizontal one alone as a minus.
      p.FillRect(x + 4, 1, x + 7, 12, kGreen);
      p.FillRect(x, 5, x + 11, 8, kGreen);
      break;
    case 1:
      p.FillRect(x, 5, x + 11, 8, kRed);
      break;
    case 2:
      // Two slanted strips, mirror images of each other, cross to form an X.
      p.FillPolygon({{x, 2}, {x + 2, 1}, {x + 11, 11}, {x + 9, 12}}, kDark);
      p.FillPolygon({{x + 9, 1}, {x + 11, 2}, {x + 2, 12}, {x, 11}}, kDark);
      break;
    case 3:
      p.FillPolygon({{x + 1, 1}, {x + 11, 6.5}, {x + 1, 12}}, kGreen);
      break;
    default:
      // An arrow made of a shaft 6 long and a head that overlaps nothing of it. As the default
      // case it also takes an index beyond 4.
      p.FillRect(x, 5, x + 6, 8, kGreen);
      p.FillPolygon({{x + 6, 1.5}, {x + 12, 6.5}, {x + 6, 11.5}}, kGreen);
      break;
  }
}

// The strip is 5 * 63 = 315 wide. Its pictures must stand in the order of the commands in the
// toolbar resource, where the separators take no picture; swapping two here would put the wrong
// face on a command.
SBitmapResource ToolBarButtons() {
  static const char* const kCaptions[] = {"Add...", "Remove", "Clear", "Preview", "Convert"};
  return DrawnTwice(5 * kButtonWidth, kButtonHeight, kFace, [](CPicturePainter& p) {
    for (int index = 0; index < 5; ++index) {
      DrawSymbol(p, index);
      // The caption follows the symbol and stops 1 unit before the next button. For Convert, index
      // 4, it runs from 4 * 63 + 17 = 269 to 314.
      const double left = index * kButtonWidth + 17;
      p.DrawText(left, 0, left + kButtonWidth - 18, kButtonHeight, kCaptions[index], 10, kDark);
    }
  });
}

SMenuItem Item(const char* text, int id) { return {text, id, MF_STRING, {}}; }
SMenuItem Separator() { return {nullptr, 0, MF_SEPARATOR, {}}; }
// A popup carries id 0 because it only opens its items and sends no command itself.
SMenuItem Popup(const char* text, std::vector<SMenuItem> items) { return {text, 0, MF_POPUP, std::move(items)}; }

// The four DVD qualities, best first.
std::vector<SMenuItem> DvdSizes(int full720, int full704, int half, int lower) {
  // The four ids are passed one by one because the NTSC ones are not consecutive: 32779 is
  // followed by 32784, 32785 and 32786.
  return {Item("High Quality/Full D1 (720)", full720), Item("High Quality/Full D1 (704)", full704),
          Item("Medium Quality/Half D1", half), Item("Lower Quality", lower)};
}

std::vector<SMenuItem> TvSizes(int ntsc, int pal) { return {Item("NTSC", ntsc), Item("PAL", pal)}; }

// The literal ids must agree with the message maps of the application and the page, and the size
// ids with the rows of the preset table. Positions count as well: the desktop test walks the menus
// with the arrow keys, expects Video and Size as the third and fourth menus, and reaches Exit and
// Convert as the last items of theirs.
SMenuTemplate MainMenu() {
  return {{Popup("&File", {Item("Open Conversion List...", 57601), Item("Save Conversion List...", 57603), Separator(),
                           Item("Open Settings...", 32781), Item("Save Settings...", 32780), Separator(),
                           Item("E&xit", 57665)}),
           Popup("Edit", {Item("Undo", 57643), Item("Redo", 57644), Separator(), Item("Cu&t\tCtrl+X", 57635),
                          Item("&Copy\tCtrl+C", 57634), Item("&Paste\tCtrl+V", 57637), Item("Clear\tCtrl+K", 57632),
                          Separator(), Item("Select &All\tCtrl+A", 57642), Separator(), Item("Options...", 32808)}),
           Popup("Video", {Item("Add...", static_cast<int>(kAddCommand)), Item("Remove", static_cast<int>(kRemoveCommand)),
                           Item("Clear", static_cast<int>(kClearCommand)), Separator(),
                           Item("Preview", static_cast<int>(kPreviewCommand)), Separator(),
                           Item("Convert", static_cast<int>(kConvertCommand))}),
           Popup("Size", {Popup("DVD", {Popup("NTSC", DvdSizes(32779, 32784, 32785, 32786)), Popup("PAL", DvdSizes(32787, 32788, 32789, 32790))}),
                          Popup("SVCD", TvSizes(32791, 32792)), Popup("VCD", TvSizes(32794, 32795)),
                          Popup("DV", TvSizes(32796, 32797))}),
           Popup("Download", {Item("Latest DirectX", 32771), Item("Windows Media Format runtime", 32798),
                              Item("QuickTime", 32805), Separator(), Item("Divx Codec", 32799), Item("Xvid Codec", 32810)}),
           Popup("&Help", {Item("Contents", 57667), Separator(), Item("Go to Zelkin Website", 32783),
                           Item("&About Zelkin Lustrex...", 57664)})}};
}

constexpr WORD kInsert = 0x2D, kF6 = 0x75;

// With FVIRTKEY the letters are virtual key codes, so Caps Lock makes no difference. Copy, paste
// and cut each have two key combinations that send the same id as their menu item.
const SAcceleratorTable kAccelerators{{{FVIRTKEY | FCONTROL, 'C', 57634},
                                        {FVIRTKEY | FCONTROL, kInsert, 57634},
                                        {FVIRTKEY | FCONTROL, 'V', 57637},
                                        {FVIRTKEY | FSHIFT, kInsert, 57637},
                                        {FVIRTKEY | FCONTROL, 'X', 57635},
                                        {FVIRTKEY | FSHIFT, VK_DELETE, 57635},
                                        {FVIRTKEY | FCONTROL, 'Z', 57643},
                                        {FVIRTKEY | FALT, VK_BACK, 57643},
                                        {FVIRTKEY, kF6, 57680},
                                        {FVIRTKEY | FSHIFT, kF6, 57681}}};

// The page: the list on the left, the settings column on the right, the output folder below. The
// rows are taller than the settings' first layout, which the desktop's controls need.
const SDialogTemplate kPage{
    DS_SETFONT | WS_CHILD, 0, "", "MS Sans Serif", 8, 0, 0, 353, 245,
    {
        {1000, WC_LISTVIEW, "List1", 0, 0, 224, 223,
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, WS_EX_ACCEPTFILES},
        // As wide as the output panel's template, whose file types show whole.
        {1003, WC_STATIC, "Setting", 229, 0, 124, 223, WS_VISIBLE | WS_BORDER | WS_GROUP},
        {1001, WC_STATIC, "Output", 0, 223, 353, 22, WS_VISIBLE | WS_BORDER | WS_GROUP},
        {1011, WC_STATIC, "Video Window", 236, 145, 47, 8, WS_GROUP},
    }};

// Status-bar prompts, then after a line break the tooltips, of the program's commands.
struct SString {
  // For a command this equals the command's own id, which is how MFC finds the prompt and the
  // tooltip to show.
  int id;
  SStringResource text;
};
// A text without a line break has no tooltip part: this holds for the two titles, the idle message
// and 32798. The frame loads the idle message, 57345, into its status bar itself.
const SString kStrings[] = {
    {128, {"Zelkin Lustrex"}},
    {57344, {"Zelkin Lustrex"}},
    {57345, {"Ready"}},
    {32771, {"Download the latest version of DirectX\nDownload DirectX"}},
    {32772, {"Preview Video File...\nPreview"}},
    {32773, {"Add new video file for conversion\nAdd..."}},
    {32774, {"Remove video file from conversion list\nRemove"}},
    {32775, {"Clear conversion list\nClear"}},
    {32776, {"Convert video files\nConvert"}},
    {32779, {"Set video size and frame rate for high quality (720) NTSC DVD\nDVD Full D1 (720) NTSC"}},
    {32780, {"Save the conversion setting to a file...\nSave Settings..."}},
    {32781, {"Open a setting file...\nOpen Settings..."}},
    {32783, {"Go to Zelkin website\nGo to Zelkin Website"}},
    {32784, {"Set video size and frame rate for high quality (704) NTSC DVD\nDVD Full D1 (704) NTSC"}},
    {32785, {"Set video size and frame rate for medium quality NTSC DVD\nDVD Half D1 NTSC"}},
    {32786, {"Set video size and frame rate for lower quality NTSC DVD\nDVD Low NTSC"}},
    {32787, {"Set video size and frame rate for high quality (720) PAL DVD\nDVD Full D1 (720) PAL"}},
    {32788, {"Set video size and frame rate for high quality (704) PAL DVD\nDVD Full D1 (704) PAL"}},
    {32789, {"Set video size and frame rate for medium quality PAL DVD\nDVD Half D1 PAL"}},
    {32790, {"Set video size and frame rate for lower quality PAL DVD\nDVD Low PAL"}},
    {32791, {"Set video size and frame rate for NTSC SVCD\nSVCD NTSC"}},
    {32792, {"Set video size and frame rate for PAL SVCD\nSVCD PAL"}},
    {32794, {"Set video size and frame rate for NTSC VCD\nVCD NTSC"}},
    {32795, {"Set video size and frame rate for PAL VCD\nVCD PAL"}},
    {32796, {"Set video size and frame rate for NTSC DV\nDV NTSC"}},
    {32797, {"Set video size and frame rate for PAL DV\nDV PAL"}},
    {32798, {"Download Windows Media Format runtime for WMV/WMA output"}},
    {32799, {"Download Divx codec for Divx input/output support\nDownload Divx Codec"}},
    {32805, {"Download QuickTime\nDownload QuickTime"}},
    {32808, {"Global options for the software\nOptions..."}},
    {32809, {"Download LAME MP3 ACM\nLAME ACM"}},
    {32810, {"Download Xvid codec for Xvid output support\nDownload Xvid Codec"}},
    {57601, {"Open an existing conversion list...\nOpen Conversion List..."}},
    {57603, {"Save the conversion list to a file...\nSave Conversion List..."}},
    {57664, {"About Zelkin Lustrex...\nAbout Zelkin Lustrex..."}},
    {57665, {"Quit Zelkin Lustrex\nExit"}},
};

}  // namespace

// The function's statics are built on the first call and live until the program ends. The
// registrations take pointers to the menu, icon, bitmaps and toolbar, so these are declared first:
// statics are destroyed in reverse order, which keeps each resource alive longer than the
// registration that points to it.
void RegisterResources() {
  static const SMenuTemplate menu = MainMenu();
  static const SIconResource icon = ProgramIcon();
  static const SBitmapResource splash = Splash();
  static const SBitmapResource buttons = ToolBarButtons();
  // A 0 stands for a separator. The five commands left, Add, Remove, Clear, Preview and Convert,
  // take the strip's pictures from left to right.
  static const SToolBarResource toolBar{kButtonWidth, kButtonHeight,
                                        {static_cast<int>(kAddCommand), static_cast<int>(kRemoveCommand),
                                         static_cast<int>(kClearCommand), 0, static_cast<int>(kPreviewCommand), 0,
                                         static_cast<int>(kConvertCommand)}};
  // Resources are told apart by type and id together, so the toolbar's bitmap, its button list and
  // the page template can all be 130. The frame's icon, menu and accelerators must share 128,
  // because LoadFrame looks them all up under one id.
  static const CResourceRegistration registration(&icon, {{RT_GROUP_ICON, static_cast<int>(kMainFrameId), &icon},
                                                          {RT_MENU, static_cast<int>(kMainFrameId), &menu},
                                                          {RT_ACCELERATOR, static_cast<int>(kMainFrameId), &kAccelerators},
                                                          {RT_BITMAP, static_cast<int>(kSplashBitmapId), &splash},
                                                          {RT_BITMAP, static_cast<int>(kToolBarId), &buttons},
                                                          {RT_TOOLBAR, static_cast<int>(kToolBarId), &toolBar},
                                                          {RT_DIALOG, static_cast<int>(kPageId), &kPage}});
  static const CResourceRegistration strings(&icon, [] {
    std::vector<SResourceEntry> entries;
    // The loop variable has to be a reference: the entry stores the address of the text, which
    // must lie in kStrings. With a copy it would point to a local that is gone after each step.
    for (const SString& string : kStrings) entries.push_back({RT_STRING, string.id, &string.text});
    return entries;
  }());
}

}  // namespace lustrex
