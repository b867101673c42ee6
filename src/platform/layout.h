#pragma once
// Windows laid out from their control tables. A window's controls are one constexpr table of
// plain rows, as the window's layout table gives them; BuildWindow makes the widgets, names,
// places and labels them, sets the tab order, the default and cancel buttons and the border, and
// returns the accessor through which the window code reaches them. How a window is declared:
//
//   // frmCopyRacers.cpp
//   namespace {
//   using namespace plat::layout;
//   constexpr plat::WindowDef kWindow = {.Name = "frmCopyRacers", .Caption = "Copy Racers",
//                                        .Width = 4200, .Height = 1800, .Border = FixedSingle,
//                                        .HelpTopic = 4016};
//   constexpr plat::ControlDef kControls[] = {
//       {.Name = "Label1", .Kind = Label, .Rect = {120, 120, 1500, 252}, .Text = "Copy racers from:"},
//       {.Name = "comRaceName", .Kind = ComboBox, .Rect = {1680, 120, 2400, 315}, .Flags = DropDownList},
//       {.Name = "fraRoundTo", .Kind = Frame, .Rect = {120, 480, 3960, 600}},  // a frame without caption
//       {.Name = "optRoundTo", .Index = 1, .Kind = OptionButton, .Container = "fraRoundTo",
//        .Rect = {120, 240, 900, 192}, .Text = ".01"},                         // object name "optRoundTo(1)"
//       {.Name = "cmdOK", .Kind = CommandButton, .Rect = {480, 1320, 1092, 372}, .Text = "OK",
//        .ToolTip = "Copy racers from specified race."},
//       {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {1680, 1320, 1092, 372}, .Text = "Cancel",
//        .Flags = Cancel},                                                     // Esc presses it
//   };
//   }  // namespace
//
//   frmCopyRacers::frmCopyRacers(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
//     cmdOK_ = ui_.Get<QPushButton>("cmdOK");
//     connect(cmdOK_, &QPushButton::clicked, this, [this] { q::Guard(this, [&] { cmdOK_Click(); }); });
//   }
//
// Rows are written with designated initialisers in the order of ControlDef's members; whatever a
// row leaves out keeps its default. Rectangles are twips in the container's coordinates; a
// control on a tab page is placed in the tab control's coordinates (the tab strip included), as
// the layout tables give them. A window with tabs is built from one table per tab: the frame's
// table with the tab control (its Text lists the tab captions, "|" between them), then
// ui.Add(kGeneralTab) and so on, whose rows name the tab control as Container and a Page.
//
// This header holds no Qt widget header: a table can live in a header of its own that includes
// only this one.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QMetaObject;
class QWidget;

namespace plat {

// The property that carries a window's help topic number (F1 and the Help buttons read it).
inline constexpr const char* kHelpContextProperty = "HelpContextID";

enum class ControlKind : uint8_t {
  Label,          // QLabel
  TextBox,        // QLineEdit, or QPlainTextEdit with MultiLine
  ComboBox,       // QComboBox, editable unless DropDownList
  ListBox,        // QListWidget
  CheckBox,       // QCheckBox
  OptionButton,   // QRadioButton; the buttons of one container form one group
  CommandButton,  // QPushButton
  Frame,          // QGroupBox; without a Text, a frame without caption
  Panel,          // plain QWidget holding controls, drawing nothing (a pane for a sizable window's layouts)
  PictureBox,     // QLabel that the window gives its picture; may hold controls
  Image,          // QLabel that the window gives its picture
  Grid,           // plat::FlexGrid
  TabControl,     // plat::SSTab; Text lists the tab captions, "|" between them
  Line,           // QFrame drawn as a sunken line, across the longer side of its rectangle
};

enum class Alignment : uint8_t { Default, Left, Right, Center };

enum class BorderStyle : uint8_t {
  FixedSingle,  // a title and a close box; no minimise or maximise button, no sizing
  Sizable,      // an ordinary window that can be resized, minimised and maximised
  None,         // no frame at all (the splash, the launch pad), fixed size
};

struct TwipsBox {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

inline constexpr int kNoIndex = -1;

// One control of a window's layout table.
struct ControlDef {
  std::string_view Name = {};
  int Index = kNoIndex;         // element of a control array: object name "Name(Index)"
  ControlKind Kind = ControlKind::Label;
  std::string_view Container = {};  // a frame, picture box or tab control already built; empty: the window
  int Page = -1;                // the tab of a TabControl container
  TwipsBox Rect = {};
  std::string_view Text = {};   // caption or initial text
  std::string_view ToolTip = {};
  int TabIndex = -1;            // explicit place in the tab order; -1: in table order after those given
  double FontSize = 0;          // points; 0 keeps the desktop's sans-serif at its size
  Alignment Align = Alignment::Default;
  uint32_t Flags = 0;           // layout::Default | layout::Bold ...
  int FixedRows = -1, FixedCols = -1;  // grid: fixed rows and columns; -1 leaves the grid's own
  int Rows = -1, Cols = -1;            // grid: rows and columns; -1 leaves the grid's own
};

struct WindowDef {
  std::string_view Name = {};
  std::string_view Caption = {};
  int Width = 0, Height = 0;  // client area, twips
  BorderStyle Border = BorderStyle::FixedSingle;
  int HelpTopic = 0;          // 0: none
};

class WindowKeys;

// The controls built for one window, found by name (and index) and type. A wrong name, index or
// type is a programming error of the window; it raises a run-time error naming the control, so
// it shows at once in the window and fails any test that opens it.
class Ui {
 public:
  Ui() = default;

  template <class W>
  W* Get(std::string_view name, int index = kNoIndex) const {
    return static_cast<W*>(Find(name, index, W::staticMetaObject));
  }
  // Whether the table built such a control.
  bool Has(std::string_view name, int index = kNoIndex) const;

  // Builds a further table into the same window (the controls of one tab). Containers and tab
  // pages may be controls built by an earlier table. The tab order is set again over every
  // control built so far.
  void Add(std::span<const ControlDef> controls);

  // Widens again, from their design rectangles, the controls whose text would be clipped, after
  // the window code changed a text or a picture (for example a caption known only at load).
  void Refit();

  QWidget* Window() const { return window_; }

 private:
  friend Ui BuildWindow(QWidget* window, const WindowDef& def, std::span<const ControlDef> controls);

  struct Built {
    std::string Name;
    int Index;
    ControlKind Kind;
    TwipsBox Rect = {};
    uint32_t Flags;
    int TabIndex;
    int Sequence;
    int OriginX, OriginY;  // pixels between the container's corner and the rectangle's origin
    QWidget* Widget;
  };

  QWidget* Find(std::string_view name, int index, const QMetaObject& type) const;
  const Built* Lookup(std::string_view name, int index) const;
  QWidget* ContainerOf(const ControlDef& c, int& originX, int& originY) const;
  void ApplyTabOrder() const;

  QWidget* window_ = nullptr;
  WindowKeys* keys_ = nullptr;  // owned by the window
  std::vector<Built> built_;
};

// Names the window, gives it its caption, help topic, client size and border, builds the table's
// controls into it and returns the accessor. Call it in the window's constructor, before the
// window is shown. Enter and Esc that no control takes go to the default and cancel buttons
// before the window's own key handlers; a dialog without such a button lets the key do nothing
// (key releases still reach the window).
Ui BuildWindow(QWidget* window, const WindowDef& def, std::span<const ControlDef> controls);

// The border of a window that is not built from a table (a message box): flags and fixed size.
// A fixed window keeps the size it has, or, with a layout, the size its layout gives it.
void SetBorderStyle(QWidget* window, BorderStyle border);

// The object name of a control or a control-array element: "cmdOK", "chkBetType(3)".
std::string ControlName(std::string_view name, int index);

// The row constants, for `using namespace plat::layout;` in a window's table.
namespace layout {
inline constexpr ControlKind Label = ControlKind::Label, TextBox = ControlKind::TextBox,
                             ComboBox = ControlKind::ComboBox, ListBox = ControlKind::ListBox,
                             CheckBox = ControlKind::CheckBox, OptionButton = ControlKind::OptionButton,
                             CommandButton = ControlKind::CommandButton, Frame = ControlKind::Frame,
                             Panel = ControlKind::Panel,
                             PictureBox = ControlKind::PictureBox, Image = ControlKind::Image,
                             Grid = ControlKind::Grid, TabControl = ControlKind::TabControl,
                             Line = ControlKind::Line;
inline constexpr BorderStyle FixedSingle = BorderStyle::FixedSingle, Sizable = BorderStyle::Sizable,
                             NoBorder = BorderStyle::None;
inline constexpr Alignment AlignLeft = Alignment::Left, AlignRight = Alignment::Right,
                           AlignCenter = Alignment::Center;
// The few flags the tables use, or-ed together.
inline constexpr uint32_t Default = 1u << 0;        // the window's default button: Enter presses it
inline constexpr uint32_t Cancel = 1u << 1;         // the window's cancel button: Esc presses it
inline constexpr uint32_t ReadOnly = 1u << 2;       // text box
inline constexpr uint32_t Hidden = 1u << 3;
inline constexpr uint32_t Disabled = 1u << 4;
inline constexpr uint32_t Sorted = 1u << 5;         // list box: keeps its entries in text order
inline constexpr uint32_t DropDownList = 1u << 6;   // combo box that takes no typing
inline constexpr uint32_t MultiLine = 1u << 7;      // text box of several lines
inline constexpr uint32_t WordWrap = 1u << 8;       // label whose text wraps inside its width; never widened
inline constexpr uint32_t Bold = 1u << 9;           // the font is bold
inline constexpr uint32_t GrowLeftward = 1u << 10;  // widened to its text, it keeps its right edge
}  // namespace layout

}  // namespace plat
