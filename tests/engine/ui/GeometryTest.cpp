// Rectangles, screen-point conversion, filled-image geometry, text
// measurement and layout groups.

#include <cmath>

#include "engine/ui/ImageGeometry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "UiTestSupport.h"

using namespace engine;

namespace {

// The expected numbers in these tests rest on a 1280 x 720 canvas at scale 1, centred on (640,
// 360), unless a test sets another screen size.
class GeometryTest : public uitest::UiTest {};

constexpr float kTol = 1e-3f;

}  // namespace

TEST_F(GeometryTest, RectangleFromAnchorsPivotAndSize) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Vector2 expectLowerLeft;  // canvas units from the canvas's lower-left corner
    Vector2 expectSize;
  };
  // Size is the anchor span times the canvas size, plus sizeDelta. The lower-left corner is the
  // anchor point plus the position, minus pivot times size. For "bottom centre" that is x = 640 -
  // 0.5 * 520 = 380 and y = 95 - 0.5 * 125 = 32.5. With stretched anchors the pivot also picks the
  // point between them: the margins case has size 1280 - 40 by 720 - 20, centred on (640, 360), so
  // it starts at (20, 10).
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310}, {200, 100}},
      {"bottom centre, pivot low", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 95}, {520, 125}, {380, 32.5f}, {520, 125}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {220, 220}, {1044, 484}, {220, 220}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {1240, 700}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {0, 650}, {1280, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = createUiObject("r", canvasObject);
    auto* rt = g->getComponent<RectTransform>();
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setAnchoredPosition(c.pos);
    rt->setSizeDelta(c.sizeDelta);
    // Corner 0 is the lower left and corner 2 the upper right, so their difference gives the size
    // on screen.
    auto corners = rt->worldCorners();
    EXPECT_NEAR(corners[0].x, c.expectLowerLeft.x, kTol);
    EXPECT_NEAR(corners[0].y, c.expectLowerLeft.y, kTol);
    EXPECT_NEAR(rt->rect().width, c.expectSize.x, kTol);
    EXPECT_NEAR(rt->rect().height, c.expectSize.y, kTol);
    EXPECT_NEAR(corners[2].x - corners[0].x, c.expectSize.x, kTol);
  }
}

TEST_F(GeometryTest, CanvasScalesWithTheScreen) {
  struct Case {
    int w, h;
    float scale;
  };
  // The scale is the geometric mean of the width and height ratios to 1280 x 720. For 2400 x 1080
  // these are 1.875 and 1.5, giving about 1.677; in the other cases both ratios are equal, so the
  // mean is that ratio.
  for (const Case& c : {Case{1280, 720, 1.0f}, Case{2560, 1440, 2.0f}, Case{1920, 1080, 1.5f},
                        Case{2400, 1080, std::sqrt(1.875f * 1.5f)}}) {
    Screen::setSize(c.w, c.h);
    Canvas::forceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, kTol);
    // Corners are in screen pixels, so the canvas spans the whole screen whatever its scale.
    auto corners = canvas->rectTransform().worldCorners();
    EXPECT_NEAR(corners[0].x, 0, 0.01f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 0.01f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 0.01f);
  }
}

TEST_F(GeometryTest, ScreenPointToLocalPointWithPivotsAndScale) {
  // A 200 x 100 rectangle whose pivot sits 100 right and 50 above the centre.
  struct Case {
    int w, h;
    Vector2 pivot;
    Vector2 screen;
    Vector2 expected;  // local, from the pivot
  };
  // The anchored position places the pivot, so the pivot's screen point maps to (0, 0) for each
  // pivot tested. Pixels are divided by the canvas scale: at 1920 x 1080 the scale is 1.5 and the
  // pivot lands on (960 + 150, 540 + 75) = (1110, 615), so the point (1260, 540) is (150, -75)
  // pixels away, or (100, -50) locally.
  const Case cases[] = {
      {1280, 720, {0.5f, 0.5f}, {740, 410}, {0, 0}},
      {1280, 720, {0.5f, 0.5f}, {840, 460}, {100, 50}},   // upper-right corner
      {1280, 720, {0, 0}, {740, 410}, {0, 0}},
      {1280, 720, {0, 0}, {640, 360}, {-100, -50}},
      {1280, 720, {1, 1}, {740, 410}, {0, 0}},
      {2560, 1440, {0.5f, 0.5f}, {1480, 820}, {0, 0}},    // twice the scale
      {2560, 1440, {0.5f, 0.5f}, {1680, 920}, {100, 50}},
      {1920, 1080, {0, 1}, {1110, 615}, {0, 0}},
      {1920, 1080, {0, 1}, {1260, 540}, {100, -50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " pivot " << c.pivot.x << "," << c.pivot.y);
    Screen::setSize(c.w, c.h);
    GameObject* g = createUiObject("r", canvasObject);
    auto* rt = g->getComponent<RectTransform>();
    rt->setPivot(c.pivot);
    rt->setSizeDelta({200, 100});
    rt->setAnchoredPosition({100, 50});
    Canvas::forceUpdateCanvases();
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(*rt, c.screen, nullptr, local));
    EXPECT_NEAR(local.x, c.expected.x, 0.01f);
    EXPECT_NEAR(local.y, c.expected.y, 0.01f);
    destroyImmediate(g);
  }
}

TEST_F(GeometryTest, RotatedRectangles) {
  GameObject* g = createUiObject("needle", canvasObject);
  auto* rt = g->getComponent<RectTransform>();
  rt->setSizeDelta({100, 20});
  // A positive angle about z turns counterclockwise on screen.
  g->transform().setLocalEulerAngles({0, 0, 90});
  auto corners = rt->worldCorners();
  EXPECT_NEAR(corners[0].x, 650, kTol);  // lower-left (-50,-10) turns to (10,-50)
  EXPECT_NEAR(corners[0].y, 310, kTol);
  Vector2 local;
  // The point lies 40 above the pivot on screen. Undoing the quarter turn brings it to (40, 0),
  // inside the half width of 50.
  ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(*rt, {640, 400}, nullptr, local));
  EXPECT_NEAR(local.x, 40, kTol);
  EXPECT_NEAR(local.y, 0, kTol);
  EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(*rt, {640, 400}));
  // This point is 50 to the right of the pivot, which turns back to (0, -50), far beyond the half
  // height of 10.
  EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(*rt, {690, 360}));
  // Seen edge-on the plane has no point under the pointer.
  g->transform().setLocalEulerAngles({0, 90, 0});
  // A marker value: a failed conversion must leave the output argument as it was.
  local = {7, 7};
  EXPECT_FALSE(RectTransformUtility::screenPointToLocalPointInRectangle(*rt, {640, 360}, nullptr, local));
  EXPECT_EQ(local, (Vector2{7, 7}));
}

namespace {

// Sums the triangle areas of a list with three vertices per triangle. The absolute value makes
// winding irrelevant, but overlapping triangles count twice, so a matching total also speaks
// against overlap.
float area(const std::vector<ImageVertex>& v) {
  float a = 0;
  // Adding 2 to the index, rather than subtracting 2 from the unsigned size, keeps an empty list
  // from wrapping round to a huge bound.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    Vector2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// Tells whether some triangle contains the point, by checking on which side of the three edges it
// lies. Mixed signs mean outside. Either winding works, and a zero has no sign, so a point on an
// edge counts as covered; points expected to be outside must therefore keep clear of the edges.
bool covers(const std::vector<ImageVertex>& v, Vector2 pt) {
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    auto side = [](Vector2 p, Vector2 q, Vector2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    float d1 = side(a, b, pt), d2 = side(b, c, pt), d3 = side(c, a, pt);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

}  // namespace

TEST(FilledImageGeometry, AreaAndCoverage) {
  const Rect r{-50, -50, 100, 100};
  struct Case {
    const char* name;
    ImageFill fill;
    float areaFraction;
    Vector2 inside;
    Vector2 outside;
  };
  // The fill lists type, method, amount, origin and clockwise. Origin 0 is left or bottom and 1 is
  // right or top for the straight fills; for the radial ones 0 is the bottom, 2 the top and 3 the
  // left. A quarter from the left covers x from -50 to -25, so -30 is in and 0 is out. The simple
  // image ignores its amount of 0.3 and covers everything. In the 0.7 case, measured clockwise
  // from the bottom, (25, 25) lies at 225 degrees, before the end at 252, and (30, -10) at about
  // 288, after it.
  const Case cases[] = {
      {"simple", {ImageType::Simple, FillMethod::Radial360, 0.3f, 0, true}, 1.0f, {45, 45}, {60, 0}},
      {"horizontal from the left", {ImageType::Filled, FillMethod::Horizontal, 0.25f, 0, true}, 0.25f, {-30, 0}, {0, 0}},
      {"horizontal from the right", {ImageType::Filled, FillMethod::Horizontal, 0.25f, 1, true}, 0.25f, {30, 0}, {0, 0}},
      {"vertical from the bottom", {ImageType::Filled, FillMethod::Vertical, 0.5f, 0, true}, 0.5f, {0, -25}, {0, 25}},
      {"vertical from the top", {ImageType::Filled, FillMethod::Vertical, 0.1f, 1, true}, 0.1f, {0, 45}, {0, 35}},
      // From the bottom, clockwise, a quarter is the lower-left quarter.
      {"radial quarter clockwise", {ImageType::Filled, FillMethod::Radial360, 0.25f, 0, true}, 0.25f, {-25, -25}, {25, -25}},
      {"radial quarter anticlockwise", {ImageType::Filled, FillMethod::Radial360, 0.25f, 0, false}, 0.25f, {25, -25}, {-25, -25}},
      {"radial eighth from the top", {ImageType::Filled, FillMethod::Radial360, 0.125f, 2, true}, 0.125f, {10, 40}, {-10, 40}},
      // 252 degrees: five whole eighths, then the sixth up to 18 degrees short
      // of its end (a square's wedge area follows the tangent, not the angle).
      {"radial 0.7", {ImageType::Filled, FillMethod::Radial360, 0.7f, 0, true},
       0.625f + (1.0f - std::tan(18.0f * math::kDeg2Rad)) / 8.0f, {25, 25}, {30, -10}},
      {"radial three quarters from the left", {ImageType::Filled, FillMethod::Radial360, 0.75f, 3, true}, 0.75f, {25, -25}, {-25, -25}},
      {"radial full", {ImageType::Filled, FillMethod::Radial360, 1.0f, 0, true}, 1.0f, {-45, -45}, {55, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = buildImageGeometry(r, c.fill);
    EXPECT_NEAR(area(v) / (r.width * r.height), c.areaFraction, 1e-3f);
    EXPECT_TRUE(covers(v, c.inside));
    EXPECT_FALSE(covers(v, c.outside));
  }
  // A zero amount yields no vertices at all, rather than triangles of zero area.
  EXPECT_TRUE(buildImageGeometry(r, {ImageType::Filled, FillMethod::Radial360, 0.0f, 0, true}).empty());
  // Texture coordinates follow the crop: the left quarter uses the left quarter of the picture.
  auto v = buildImageGeometry(r, {ImageType::Filled, FillMethod::Horizontal, 0.25f, 0, true});
  float maxU = 0;
  for (auto& p : v) maxU = std::max(maxU, p.uv.x);
  EXPECT_NEAR(maxU, 0.25f, 1e-5f);
}

TEST_F(GeometryTest, ImageFillSetters) {
  auto* img = createUiObject("arc", canvasObject)->addComponent<Image>();
  img->setType(ImageType::Filled);
  img->setFillMethod(FillMethod::Radial360);
  struct Case {
    float set, expected;
  };
  // Amounts outside 0 to 1 are stored as the nearer bound, so callers may pass a raw ratio.
  for (Case c : {Case{0.5f, 0.5f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}}) {
    img->setFillAmount(c.set);
    EXPECT_FLOAT_EQ(img->fillAmount(), c.expected);
  }
  img->setFillOrigin(7);
  EXPECT_EQ(img->fillOrigin(), 3);
}

TEST_F(GeometryTest, PreferredWidthAndHeight) {
  auto* t = createUiObject("score", canvasObject)->addComponent<Text>();
  t->setFontSize(28);
  t->getComponent<RectTransform>()->setSizeDelta({300, 40});
  t->setText("1");
  // The width of one digit serves as the unit for the table below, and the loose bounds around it
  // keep the test independent of exact font metrics.
  const float one = t->preferredWidth();
  EXPECT_GT(one, 5.0f);
  EXPECT_LT(one, 28.0f);
  struct Case {
    const char* text;
    float expectWidth;  // multiples of the width of "1" (digits share one advance)
    int lines;
  };
  // Width follows the widest line, so "10\n1" is two digits wide and two lines high. Empty text
  // has no width but still takes the height of one line.
  const Case cases[] = {
      {"1", 1, 1},
      {"1000", 4, 1},
      {"1400", 4, 1},
      {"10\n1", 2, 2},
      {"", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    t->setText(c.text);
    EXPECT_NEAR(t->preferredWidth(), one * c.expectWidth, 0.5f);
    // A limit of 9999 is too wide to cause wrapping, so the result must agree with the
    // unconstrained preferred width.
    Vector2 pv = t->preferredValues(c.text, 9999, 40);
    EXPECT_NEAR(pv.x, t->preferredWidth(), 1e-3f);
    EXPECT_NEAR(pv.y, c.lines * t->lineHeight(), 1e-3f);
  }
  // Markup is text like any other.
  t->setText("<b>1</b>");
  // Were the tags interpreted, the width would be near that of a single digit; more than four
  // digits shows that they are measured as characters.
  EXPECT_GT(t->preferredWidth(), one * 4);
  // Bigger type is wider; bold is wider still.
  t->setText("Garage");
  const float regular = t->preferredWidth();
  t->setFontSize(56);
  EXPECT_NEAR(t->preferredWidth(), regular * 2, regular * 0.05f);
  t->setFontSize(28);
  t->setBold(true);
  EXPECT_GT(t->preferredWidth(), regular);
  // A width limit wraps between words.
  t->setBold(false);
  const float word = t->preferredValues("Garage", 9999, 0).x;
  // One and a half words of room fits one word per line, hence three lines. The width returned is
  // that of the longest line, not the limit.
  Vector2 wrapped = t->preferredValues("Garage Garage Garage", word * 1.5f, 0);
  EXPECT_NEAR(wrapped.y, 3 * t->lineHeight(), 1e-3f);
  EXPECT_NEAR(wrapped.x, word, 0.5f);
  t->setText("Garage Garage Garage");
  // preferredHeight takes its wrapping width from the rectangle. Two and a half words of room
  // holds two words and the space between them, so the third word goes to a second line.
  t->getComponent<RectTransform>()->setSizeDelta({word * 2.5f, 40});
  EXPECT_NEAR(t->preferredHeight(), 2 * t->lineHeight(), 1e-3f);
}

TEST_F(GeometryTest, LayoutGroups) {
  GameObject* column = createUiObject("column", canvasObject);
  column->getComponent<RectTransform>()->setSizeDelta({300, 400});
  auto* v = column->addComponent<VerticalLayoutGroup>();
  // The padding reads left, right, top, bottom, as the checks below show: rows start 10 in and 20
  // down, and are 300 - 10 - 10 = 280 wide.
  v->padding = {10, 10, 20, 0};
  v->spacing = 5;
  // The group replaces the rows' own width of 100, while their heights stay 50, 30 and 40.
  v->childControlWidth = true;
  std::vector<RectTransform*> rows;
  for (float h : {50.0f, 30.0f, 40.0f}) {
    auto* r = createUiObject("row", column)->getComponent<RectTransform>();
    r->setSizeDelta({100, h});
    rows.push_back(r);
  }
  GameObject* hidden = createUiObject("hidden", column);
  hidden->setActive(false);
  Canvas::forceUpdateCanvases();
  // Column top-left in screen space: (640 - 150, 360 + 200).
  const float expectTop[] = {560 - 20, 560 - 20 - 55, 560 - 20 - 55 - 35};
  // Each row starts below the previous one by that row's height plus the spacing of 5: 50 + 5 =
  // 55, then 30 + 5 = 35, giving tops at 540, 485 and 450.
  for (int i = 0; i < 3; ++i) {
    auto c = rows[static_cast<std::size_t>(i)]->worldCorners();
    EXPECT_NEAR(c[1].y, expectTop[i], kTol);
    EXPECT_NEAR(c[1].x, 490 + 10, kTol);
    EXPECT_NEAR(c[2].x - c[1].x, 280, kTol);  // filled across the padding
  }

  GameObject* row = createUiObject("row", canvasObject);
  row->getComponent<RectTransform>()->setSizeDelta({400, 100});
  auto* h = row->addComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = TextAnchor::MiddleCenter;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 2; ++i) {
    auto* r = createUiObject("cell", row)->getComponent<RectTransform>();
    r->setSizeDelta({50, 40});
    cells.push_back(r);
  }
  Canvas::forceUpdateCanvases();
  // Run of 110 centred in 400: starts 145 from the left; 30 from the top.
  auto c0 = cells[0]->worldCorners();
  auto c1 = cells[1]->worldCorners();
  // The row's own upper-left corner is (640 - 200, 360 + 50) = (440, 410). The offsets are (400 -
  // 110) / 2 = 145 across and (100 - 40) / 2 = 30 down, and the second cell follows after 50 + 10
  // = 60.
  EXPECT_NEAR(c0[1].x, 440 + 145, kTol);
  EXPECT_NEAR(c1[1].x, 440 + 145 + 60, kTol);
  EXPECT_NEAR(c0[1].y, 410 - 30, kTol);
}
