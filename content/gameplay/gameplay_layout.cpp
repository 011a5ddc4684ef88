// Where every widget of the level's screen sits and how it looks, in one
// table, in the canvas's 1920 x 1080 reference units. The widgets themselves
// are made by the steps that wire them; this step only places and paints.
#include <map>

#include "content/gameplay/gameplay_build.h"
#include "content/look/ui_kit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/icons.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace ss;

namespace {

// A style decides both how Apply sets the rectangle and which components it adds or paints.
// Stretch and Dim ignore the row's anchor, position and size.
enum class Style {
  Stretch,   // fills its parent; no picture
  Dim,       // fills its parent with a dark veil (dialogs)
  Panel,     // rounded dark glass
  Label,     // text only
  Title,     // big bold text
  Button,    // a blue button with a caption
  Round,     // a round button with an icon
  Bar,       // a slider drawn as a track and a fill
  Icon,      // a picture
  Rect,      // placed, nothing drawn
};

// One row of the table. Fields left out take the defaults below, so a bare path and style is
// enough for widgets that fill their parent. Text is read for buttons, icons and bars only; labels
// and titles keep the words they were created with.
struct Place {
  const char* path;  // under the canvas
  Style style;
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 position{0, 0};
  glm::vec2 size{100, 100};
  const char* text = "";  // caption, icon name, or bar colour name
  float fontSize = 36;
};

// Anchors are fractions of the parent with y pointing up, so {0, 1} is the top left corner.
// Offsets follow the same axes: {48, -44} from there means 48 to the right and 44 down.
const glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kBottomLeft{0, 0},
    kBottomRight{1, 0};

// Paths must match the object names given by the building steps. Child anchors refer to their own
// parent: the win buttons sit at 0.125, 0.375, 0.625 and 0.875 of a group 1500 wide, which puts
// the anchors 375 apart, more than the 340 width of a button. The pause buttons step down by 120
// with a height of 96, leaving gaps of 24.
const Place kScreen[] = {
    // Always on screen during play.
    {"LevelLabel", Style::Title, kTopLeft, {48, -44}, {520, 64}, "", 44},
    {"ObjectiveCount", Style::Label, kTopLeft, {48, -104}, {520, 50}, "", 36},
    {"Points", Style::Label, kTopLeft, {48, -150}, {520, 50}, "", 36},
    {"HealthBar", Style::Bar, kTopLeft, {48, -206}, {440, 22}, "health"},
    {"TimeBar", Style::Bar, kTop, {0, -52}, {640, 22}, "time"},
    {"PauseButton", Style::Round, kTopRight, {-48, -44}, {112, 112}, "pause"},
    {"Radar", Style::Icon, kTopRight, {-48, -180}, {240, 240}, "ring"},
    {"LookPad", Style::Rect, {0.75f, 0.5f}, {0, 0}, {960, 1080}},
    {"JoystickRegion", Style::Icon, kBottomLeft, {70, 70}, {330, 330}, "ring"},
    {"JoystickRegion/Stick", Style::Icon, kCentre, {0, 0}, {140, 140}, "circle"},
    {"JoystickRegion/TutorialHand", Style::Icon, kCentre, {90, 90}, {110, 110}, "arrow_up"},
    {"RobotCanvas", Style::Stretch},
    {"RobotCanvas/RobotControls", Style::Stretch},
    {"RobotCanvas/RobotControls/FireButton", Style::Round, kBottomRight, {-80, 80}, {180, 180}, "crosshair"},
    {"RobotCanvas/RobotControls/JumpButton", Style::Round, kBottomRight, {-300, 60}, {124, 124}, "arrow_up"},
    {"RobotCanvas/RobotControls/GunButton", Style::Round, kBottomRight, {-80, 300}, {124, 124}, "missile"},
    {"RobotCanvas/RobotControls/PowerButton", Style::Round, kBottomRight, {-260, 250}, {124, 124}, "star"},
    {"TransformButton", Style::Round, kBottomRight, {-80, 480}, {124, 124}, "restart"},
    {"SirenButton", Style::Round, kBottomRight, {-260, 440}, {110, 110}, "circle"},
    {"Crosshair", Style::Icon, kCentre, {0, 0}, {84, 84}, "crosshair"},
    {"DontHarmCivilians", Style::Icon, kTop, {0, -150}, {110, 110}, "shield"},
    {"FlyWarning", Style::Icon, kTop, {0, -150}, {110, 110}, "arrow_up"},
    {"Fade", Style::Stretch},
    // The briefing.
    {"MissionBox", Style::Panel, kBottom, {0, 150}, {1160, 270}},
    {"MissionBox/MissionText", Style::Label, kTopLeft, {40, -30}, {1080, 170}, "", 36},
    {"MissionBox/OkButton", Style::Button, kBottomRight, {-30, 26}, {240, 84}, "OK"},
    // Dialogs: a veil over the level and the dialog's content in the middle.
    {"PauseDialog", Style::Dim},
    {"PauseDialog/ResumeButton", Style::Button, kCentre, {0, 220}, {460, 96}, "RESUME"},
    {"PauseDialog/RestartButton", Style::Button, kCentre, {0, 100}, {460, 96}, "RESTART"},
    {"PauseDialog/LevelSelectionButton", Style::Button, kCentre, {0, -20}, {460, 96}, "LEVELS"},
    {"PauseDialog/ModeSelectionButton", Style::Button, kCentre, {0, -140}, {460, 96}, "MODES"},
    {"PauseDialog/MenuButton", Style::Button, kCentre, {0, -260}, {460, 96}, "MAIN MENU"},
    {"WinDialog", Style::Dim},
    {"WinDialog/Title", Style::Title, kCentre, {0, 250}, {1000, 110}, "", 84},
    {"WinDialog/CoinLabel", Style::Title, kCentre, {40, 110}, {500, 90}, "", 72},
    {"WinDialog/DoubleCoinsButton", Style::Button, kCentre, {0, -20}, {520, 96}, "DOUBLE COINS"},
    {"WinDialog/Buttons", Style::Rect, kCentre, {0, -170}, {1500, 110}},
    {"WinDialog/Buttons/NextButton", Style::Button, {0.875f, 0.5f}, {0, 0}, {340, 96}, "NEXT"},
    {"WinDialog/Buttons/RestartButton", Style::Button, {0.625f, 0.5f}, {0, 0}, {340, 96}, "RESTART"},
    {"WinDialog/Buttons/LevelSelectionButton", Style::Button, {0.375f, 0.5f}, {0, 0}, {340, 96}, "LEVELS"},
    {"WinDialog/Buttons/MenuButton", Style::Button, {0.125f, 0.5f}, {0, 0}, {340, 96}, "MENU"},
    {"LoseDialog", Style::Dim},
    {"LoseDialog/Title", Style::Title, kCentre, {0, 200}, {1000, 110}, "", 84},
    {"LoseDialog/RestartButton", Style::Button, kCentre, {-380, -40}, {340, 96}, "RESTART"},
    {"LoseDialog/LevelSelectionButton", Style::Button, kCentre, {0, -40}, {340, 96}, "LEVELS"},
    {"LoseDialog/MenuButton", Style::Button, kCentre, {380, -40}, {340, 96}, "MENU"},
    {"LoadingDialog", Style::Dim},
    {"LoadingDialog/Label", Style::Title, kCentre, {0, 80}, {800, 90}, "", 60},
    {"LoadingDialog/Bar", Style::Rect, kCentre, {0, -30}, {900, 26}},
    {"RaceResult", Style::Dim},
    {"RaceResult/Rank", Style::Title, kCentre, {0, 160}, {800, 110}, "", 84},
    {"RaceResult/NextButton", Style::Button, kCentre, {-380, -60}, {340, 96}, "NEXT"},
    {"RaceResult/MenuButton", Style::Button, kCentre, {0, -60}, {340, 96}, "MENU"},
    {"RaceResult/CloseButton", Style::Button, kCentre, {380, -60}, {340, 96}, "CLOSE"},
};

// Keyed by the text of a Bar row. Apply reads it with at(), which throws for an unknown name, so a
// new bar needs its colour added here.
const std::map<std::string, glm::vec4>& BarColours() {
  static const std::map<std::string, glm::vec4> colours = {{"health", {0.25f, 0.85f, 0.35f, 1}},
                                                            {"time", {0.35f, 0.7f, 1.0f, 1}}};
  return colours;
}

// Reuses the widget's rectangle if it has one, so none is added twice.
RectTransform& Rect(GameObject& o) {
  auto* rt = o.GetComponent<RectTransform>();
  return rt ? *rt : *o.AddComponent<RectTransform>();
}

// Returns the existing component or adds one. Reusing it matters: widgets arrive with settings and
// references from the steps that made them, and a second component would leave those pointing at
// the wrong one.
template <class T>
T& Get(GameObject& o) {
  auto* c = o.GetComponent<T>();
  return c ? *c : *o.AddComponent<T>();
}

void StyleText(Text& t, float size, bool bold, TextAnchor align) {
  t.fontSize = size;
  t.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  t.alignment = align;
  t.shadowColor = {0, 0, 0, 0.6f};
}

// Sets the rectangle first, then paints by style. Buttons, round buttons and bars also gain child
// objects here, so apply a row only once per widget or the children pile up.
void Apply(GameObject& o, const Place& p) {
  RectTransform& rt = Rect(o);
  if (p.style == Style::Stretch || p.style == Style::Dim) {
    rt.Stretch();
  } else {
    rt.Place(p.anchor, p.position, p.size);
  }
  switch (p.style) {
    case Style::Dim:
      Get<Image>(o).color = {0.02f, 0.03f, 0.06f, 0.72f};
      break;
    case Style::Panel: {
      Image& img = Get<Image>(o);
      img.sprite = Icon("panel");
      img.color = {0.04f, 0.06f, 0.1f, 0.78f};
      img.borderScale = 0.8f;
      break;
    }
    case Style::Label:
    case Style::Title: {
      bool title = p.style == Style::Title;
      // Text anchored in the left quarter of its parent reads from the left, the rest is centred:
      // LevelLabel at x 0 goes left, a dialog title at 0.5 is centred.
      TextAnchor align = p.anchor.x < 0.25f ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
      // The briefing is also anchored left but can run to several lines, so it starts at the top
      // of its box instead of the middle.
      if (std::string(p.path) == "MissionBox/MissionText") align = TextAnchor::UpperLeft;
      StyleText(Get<Text>(o), p.fontSize, title, align);
      break;
    }
    case Style::Button:
    case Style::Round: {
      Image& img = Get<Image>(o);
      img.sprite = Icon(p.style == Style::Round ? "circle" : "button");
      img.color = p.style == Style::Round ? glm::vec4(0.05f, 0.08f, 0.14f, 0.6f) : glm::vec4(0.16f, 0.46f, 0.86f, 0.95f);
      if (p.style == Style::Round) {
        // The icon takes half the button's width: 56 on the 112 wide pause button.
        look::MakeIcon(p.text, &o, {0.5f, 0.5f}, {0, 0}, p.size.x * 0.5f);
      } else {
        // The caption is as large as the button and is raised by 2. It uses a fixed 34, so a row's
        // fontSize has no effect on buttons.
        Text* caption = look::MakeLabel("Caption", &o, {0.5f, 0.5f}, {0, 2}, p.size, p.text, 34, true);
        caption->alignment = TextAnchor::MiddleCenter;
      }
      break;
    }
    case Style::Bar: {
      Image& track = Get<Image>(o);
      track.sprite = Icon("bar");
      track.color = {0, 0, 0, 0.45f};
      // The object itself becomes the track, and this child, stretched over it, is the coloured
      // part.
      GameObject* fill = MakeObject("Fill", &o);
      auto* frt = fill->AddComponent<RectTransform>();
      frt->Stretch();
      Image* img = fill->AddComponent<Image>();
      img->sprite = Icon("bar");
      img->color = BarColours().at(p.text);
      // The slider moves the fill through this reference; without it the bar would not follow the
      // value.
      if (auto* slider = o.GetComponent<Slider>()) slider->fillRect = frt;
      break;
    }
    case Style::Icon: {
      Image& img = Get<Image>(o);
      img.sprite = Icon(p.text);
      img.preserveAspect = true;
      img.raycastTarget = false;  // a picture: touches go through to the controls under it
      // Pure white is taken to mean that no colour was chosen, and becomes slightly transparent. A
      // colour set by an earlier step is kept.
      if (img.color == glm::vec4(1, 1, 1, 1)) img.color = {1, 1, 1, 0.85f};
      break;
    }
    // Nothing is painted, so images made earlier keep their look, such as the black of Fade.
    case Style::Stretch:
    case Style::Rect:
      break;
  }
}

}  // namespace

// Must run after every step that makes widgets, since it only places what it finds under the
// canvas.
void LayoutScreen(GamePlayBuild& b) {
  GameObject& canvas = *b.canvas;
  Get<Canvas>(canvas);
  Rect(canvas);
  for (const Place& p : kScreen) {
    // A path that matches nothing is skipped without a message, so a misspelt row shows up only as
    // a widget left unplaced.
    Transform* t = canvas.transform().Find(p.path);
    if (t) Apply(t->gameObject(), p);
  }
  // The loading bar is a filled image: give it a track to fill.
  if (Transform* bar = canvas.transform().Find("LoadingDialog/Bar")) {
    // The bar's row uses Rect, which paints nothing. Only the sprite is set here; the colour and
    // the empty fill come from BuildDialogs.
    if (auto* fill = bar->gameObject().GetComponent<Image>()) fill->sprite = Icon("bar");
  }
}
