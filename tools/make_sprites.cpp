// make_sprites <assets folder>: draws the interface sprites (panels, buttons, icons, the
// drag hint, toggles, the countdown ring, the wipe) from vector shapes and writes them as
// PNGs with a ".sprite" file beside each (its nine-slice borders) under
// Resources/UI/Sprites/. The output is checked in; rerun after changing a shape. With a
// second argument it also writes every sprite on one contact sheet, to look at.
//
// Shapes are signed distance functions in pixels (negative inside, y down from the top
// left); a fill covers a pixel by how far its centre lies inside the edge, which gives
// one-pixel anti-aliasing at every size. Every icon shares the outline weight and colour so
// the set reads as one family.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Screenshot.h"

namespace {

using glm::vec2;
using glm::vec4;
using Shape = std::function<float(vec2)>;
using Paint = std::function<vec4(vec2)>;

constexpr float Pi = std::numbers::pi_v<float>;

vec4 Hex(unsigned rgb, float alpha = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

// The palette: one outline for the whole family, then the interface's colours.
const vec4 Ink = Hex(0x1B1F3B);
const vec4 White = Hex(0xFFFFFF);
const vec4 Navy = Hex(0x1D2B53, 0.85f);
const vec4 NavyRim = Hex(0x4A6AA8, 0.95f);
const vec4 DeepNavy = Hex(0x0E1530, 0.92f);
const vec4 DeepNavyRim = Hex(0x2C3D6E, 0.95f);
constexpr float Stroke = 6.0f;  // outline width of icons and buttons, pixels

// --- shapes -------------------------------------------------------------------------------
Shape Circle(vec2 c, float r) {
  return [=](vec2 p) { return glm::length(p - c) - r; };
}
Shape RoundRect(vec2 min, vec2 max, float radius) {
  vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
  radius = std::min(radius, std::min(h.x, h.y));
  return [=](vec2 p) {
    vec2 q = glm::abs(p - c) - h + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}
Shape Segment(vec2 a, vec2 b, float r) {
  return [=](vec2 p) {
    vec2 pa = p - a, ba = b - a;
    float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * t) - r;
  };
}
Shape Ellipse(vec2 c, vec2 radii, float angle) {
  // Not an exact distance, but close enough near the edge for a one-pixel ramp.
  float s = std::sin(angle), co = std::cos(angle);
  return [=](vec2 p) {
    vec2 d = p - c;
    vec2 q(co * d.x + s * d.y, -s * d.x + co * d.y);
    float k = glm::length(q / radii);
    return (k - 1.0f) * std::min(radii.x, radii.y);
  };
}
// A closed polygon, optionally with rounded corners (the polygon grows by `round`).
Shape Polygon(std::vector<vec2> pts, float round = 0.0f) {
  return [pts = std::move(pts), round](vec2 p) {
    float d = glm::dot(p - pts[0], p - pts[0]);
    float s = 1.0f;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
      vec2 e = pts[j] - pts[i], w = p - pts[i];
      vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      bool c1 = p.y >= pts[i].y, c2 = p.y < pts[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d) - round;
  };
}
Shape Union(Shape a, Shape b) {
  return [=](vec2 p) { return std::min(a(p), b(p)); };
}
Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](vec2 p) {
    float d = 1e9f;
    for (const Shape& s : parts) d = std::min(d, s(p));
    return d;
  };
}
Shape Subtract(Shape a, Shape b) {
  return [=](vec2 p) { return std::max(a(p), -b(p)); };
}
Shape Intersect(Shape a, Shape b) {
  return [=](vec2 p) { return std::max(a(p), b(p)); };
}
Shape Grow(Shape a, float by) {
  return [=](vec2 p) { return a(p) - by; };
}
// Everything below the line y (y down).
Shape Below(float y) {
  return [=](vec2 p) { return y - p.y; };
}
// The band of a ring between the angles a0..a1 (radians, 0 to the right, growing clockwise
// on screen since y runs down), with round ends.
Shape Arc(vec2 c, float r, float a0, float a1, float halfWidth) {
  vec2 e0 = c + r * vec2(std::cos(a0), std::sin(a0)), e1 = c + r * vec2(std::cos(a1), std::sin(a1));
  return [=](vec2 p) {
    vec2 d = p - c;
    float a = std::atan2(d.y, d.x);
    float ring = std::abs(glm::length(d) - r) - halfWidth;
    if (a >= a0 && a <= a1) return ring;
    return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
  };
}
vec2 Rotate(vec2 v, float angle) {
  float s = std::sin(angle), c = std::cos(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Paint Solid(vec4 c) {
  return [=](vec2) { return c; };
}
// Top colour to bottom colour between the rows y0 and y1.
Paint Vertical(vec4 top, vec4 bottom, float y0, float y1) {
  return [=](vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// --- the canvas ---------------------------------------------------------------------------
struct Canvas {
  int w, h;
  std::vector<vec4> px;  // premultiplied, top row first
  Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, vec4(0.0f)) {}

  void Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        vec2 p(x + 0.5f, y + 0.5f);
        float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
        if (cover <= 0.0f) continue;
        vec4 c = paint(p);
        float a = c.a * cover;
        vec4& d = px[static_cast<size_t>(y) * w + x];
        d = vec4(vec2(c.r, c.g) * a, c.b * a, a) + d * (1.0f - a);
      }
  }
  void Fill(const Shape& shape, vec4 colour) { Fill(shape, Solid(colour)); }
  // The shape with the family's outline around it.
  void Outlined(const Shape& shape, const Paint& paint, float stroke = Stroke) {
    Fill(Grow(shape, stroke), Ink);
    Fill(shape, paint);
  }
  void Outlined(const Shape& shape, vec4 colour, float stroke = Stroke) { Outlined(shape, Solid(colour), stroke); }

  // RGBA8, straight alpha, bottom row first (the order the engine's textures keep).
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        vec4 c = px[static_cast<size_t>(y) * w + x];
        vec4 straight = c.a > 0.0f ? vec4(vec2(c.r, c.g) / c.a, c.b / c.a, c.a) : vec4(1.0f, 1.0f, 1.0f, 0.0f);
        uint8_t* o = &out[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        for (int i = 0; i < 4; ++i) o[i] = static_cast<uint8_t>(std::lround(std::clamp(straight[i], 0.0f, 1.0f) * 255.0f));
      }
    return out;
  }
};

struct Output {
  std::filesystem::path folder;
  int written = 0;
  bool failed = false;
  std::vector<Canvas> drawn;  // for the contact sheet

  // `border` is left, bottom, right, top in pixels (zero: drawn whole).
  void Save(const std::string& name, const Canvas& canvas, vec4 border = vec4(0.0f)) {
    std::string png = (folder / (name + ".png")).string();
    if (!eng::WritePng(png, {canvas.w, canvas.h}, canvas.Bytes())) {
      failed = true;
      return;
    }
    std::ofstream meta(folder / (name + ".sprite"));
    char line[160];
    std::snprintf(line, sizeof line, "{\"_texture\": \"UI/Sprites/%s.png\", \"_border\": [%g, %g, %g, %g]}\n",
                  name.c_str(), border.x, border.y, border.z, border.w);
    meta << line;
    if (!meta) failed = true;
    ++written;
    drawn.push_back(canvas);
  }

  // Every sprite on a mid-grey and a scene-like backdrop, to look at them side by side.
  bool Sheet(const std::string& path) const {
    constexpr int Cell = 272, Columns = 7;
    int rows = (static_cast<int>(drawn.size()) + Columns - 1) / Columns;
    Canvas sheet(Cell * Columns, Cell * rows);
    for (int y = 0; y < sheet.h; ++y)
      for (int x = 0; x < sheet.w; ++x)
        sheet.px[static_cast<size_t>(y) * sheet.w + x] = ((x / Cell + y / Cell) % 2) ? Hex(0x8A9A7A) : Hex(0x6D7F9A);
    for (size_t i = 0; i < drawn.size(); ++i) {
      const Canvas& c = drawn[i];
      // Sprites larger than a cell are shown shrunk by a whole factor (box filtered).
      int k = std::max(1, (std::max(c.w, c.h) + Cell - 9) / (Cell - 8));
      int w = c.w / k, h = c.h / k;
      int ox = static_cast<int>(i % Columns) * Cell + (Cell - w) / 2, oy = static_cast<int>(i / Columns) * Cell + (Cell - h) / 2;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          vec4 s(0.0f);
          for (int j = 0; j < k; ++j)
            for (int l = 0; l < k; ++l) s += c.px[static_cast<size_t>(y * k + j) * c.w + x * k + l];
          s /= static_cast<float>(k * k);
          vec4& d = sheet.px[static_cast<size_t>(oy + y) * sheet.w + ox + x];
          d = s + d * (1.0f - s.a);
        }
    }
    return eng::WritePng(path, {sheet.w, sheet.h}, sheet.Bytes());
  }
};

// --- panels and buttons -------------------------------------------------------------------
void Panel(Output& out, const std::string& name, vec4 fill, vec4 rim) {
  constexpr int Side = 256;
  constexpr float Radius = 56.0f, Rim = 4.0f;
  Canvas c(Side, Side);
  Shape outer = RoundRect({1, 1}, {Side - 1, Side - 1}, Radius);
  c.Fill(outer, rim);
  c.Fill(Grow(outer, -Rim), fill);
  out.Save(name, c, vec4(72.0f));
}

// A thumb-sized button face: an outlined rounded block whose darker bottom lip gives it
// depth, a lighter top half and a soft shine. Stretches by its middle. The pressed look has
// the face pushed down onto a thinner lip, at the same size and borders, so swapping the
// two flattens the button in place.
void Button(Output& out, const std::string& name, unsigned face, unsigned light, unsigned lip, bool pressed) {
  constexpr int W = 192, H = 192;
  constexpr float Radius = 44.0f;
  float lipHeight = pressed ? 5.0f : 14.0f, drop = pressed ? 9.0f : 0.0f;
  Canvas c(W, H);
  float m = Stroke + 1.0f;
  Shape body = RoundRect({m, m}, {W - m, H - m}, Radius);
  c.Fill(Grow(body, Stroke), Ink);
  c.Fill(body, Hex(lip));
  Shape top = RoundRect({m, m + drop}, {W - m, H - m - lipHeight}, Radius - 4.0f);
  c.Fill(top, Vertical(Hex(light), Hex(face), m + drop, H * 0.55f));
  Shape shine = Intersect(RoundRect({m + 14, m + 10 + drop}, {W - m - 14, m + 40 + drop}, 16.0f), top);
  c.Fill(shine, Hex(0xFFFFFF, 0.28f));
  out.Save(pressed ? name + "_pressed" : name, c, vec4(60.0f, 68.0f, 60.0f, 60.0f));
}

void Buttons(Output& out, const std::string& name, unsigned face, unsigned light, unsigned lip) {
  Button(out, name, face, light, lip, false);
  Button(out, name, face, light, lip, true);
}

void RoundButton(Output& out) {
  constexpr int S = 176;
  constexpr float Lip = 12.0f;
  Canvas c(S, S);
  vec2 centre(S * 0.5f, S * 0.5f);
  float r = S * 0.5f - Stroke - 2.0f;
  Shape body = Circle(centre, r);
  c.Fill(Grow(body, Stroke), Ink);
  c.Fill(body, Hex(0x1F63C8));
  Shape face = Circle(centre - vec2(0, Lip * 0.5f), r - Lip * 0.5f);
  c.Fill(face, Vertical(Hex(0x6FB4FF), Hex(0x3A8EF0), Stroke, S * 0.6f));
  c.Fill(Intersect(Ellipse(centre - vec2(0, r * 0.55f), {r * 0.6f, r * 0.22f}, 0.0f), face), Hex(0xFFFFFF, 0.25f));
  out.Save("button_round", c);
}

void Counter(Output& out) {
  // The dark pill behind a counter's icon and number.
  constexpr int W = 160, H = 80;
  Canvas c(W, H);
  Shape pill = RoundRect({2, 2}, {W - 2, H - 2}, H * 0.5f - 2);
  c.Fill(pill, Hex(0x0E1530, 0.6f));
  out.Save("counter", c, vec4(40.0f));
}

// --- icons (128 x 128 unless said) ----------------------------------------------------------
constexpr int IconSide = 128;

void IconCoin(Output& out) {
  Canvas c(IconSide, IconSide);
  vec2 m(64, 64);
  c.Outlined(Circle(m, 50), Hex(0xE0A21A));
  c.Fill(Circle(m - vec2(0, 4), 44), Vertical(Hex(0xFFE680), Hex(0xFFC83A), 20, 100));
  c.Fill(Subtract(Circle(m - vec2(0, 4), 32), Circle(m - vec2(0, 4), 26)), Hex(0xE0A21A));
  c.Fill(RoundRect({58, 40}, {70, 80}, 6), Hex(0xE0A21A));
  c.Fill(Ellipse({46, 34}, {10, 6}, -0.6f), Hex(0xFFFFFF, 0.7f));
  out.Save("icon_coin", c);
}

void IconGem(Output& out) {
  Canvas c(IconSide, IconSide);
  std::vector<vec2> outline{{34, 22}, {94, 22}, {118, 52}, {64, 112}, {10, 52}};
  c.Outlined(Polygon(outline, 2.0f), Hex(0x19B5D8));
  // Facets: a light crown band and a bright left face.
  c.Fill(Polygon({{34, 22}, {94, 22}, {118, 52}, {10, 52}}), Hex(0x7FEAFF));
  c.Fill(Polygon({{44, 22}, {84, 22}, {92, 52}, {36, 52}}), Hex(0xB8F6FF));
  c.Fill(Polygon({{36, 52}, {64, 112}, {10, 52}}), Hex(0x3FD3F0));
  c.Fill(Polygon({{92, 52}, {118, 52}, {64, 112}}), Hex(0x128FB0));
  c.Fill(Ellipse({50, 32}, {9, 4}, 0.0f), Hex(0xFFFFFF, 0.85f));
  out.Save("icon_gem", c);
}

void IconKey(Output& out) {
  Canvas c(IconSide, IconSide);
  vec4 bronze = Hex(0xCD7F32), dark = Hex(0x9A5A1E);
  Shape ring = Subtract(Circle({40, 46}, 28), Circle({40, 46}, 11));
  Shape shaft = RoundRect({56, 38}, {116, 56}, 6);
  Shape teeth = Union(RoundRect({88, 50}, {100, 82}, 4), RoundRect({104, 50}, {116, 74}, 4));
  Shape key = Union({ring, shaft, teeth});
  c.Outlined(key, bronze);
  c.Fill(Intersect(key, Below(52)), dark);
  c.Fill(Ellipse({30, 30}, {8, 4}, -0.7f), Hex(0xFFE0B0, 0.8f));
  out.Save("icon_key", c);
}

void IconSettings(Output& out) {
  Canvas c(IconSide, IconSide);
  vec2 m(64, 64);
  std::vector<Shape> parts{Circle(m, 36)};
  for (int i = 0; i < 8; ++i) {
    float a = i * Pi / 4.0f;
    vec2 d = Rotate({1, 0}, a), n = Rotate({0, 1}, a);
    vec2 a0 = m + d * 30.0f, a1 = m + d * 50.0f;
    parts.push_back(Polygon({a0 - n * 11.0f, a1 - n * 8.0f, a1 + n * 8.0f, a0 + n * 11.0f}, 3.0f));
  }
  Shape gear = Subtract(Union(parts), Circle(m, 14));
  c.Outlined(gear, White);
  c.Fill(Subtract(Circle(m, 24), Circle(m, 14)), Hex(0xD5DCEB));
  out.Save("icon_settings", c);
}

void IconMusic(Output& out) {
  Canvas c(IconSide, IconSide);
  Shape note = Union({Ellipse({38, 94}, {18, 13}, -0.35f), Ellipse({92, 82}, {18, 13}, -0.35f),
                      RoundRect({48, 26}, {58, 94}, 3), RoundRect({102, 14}, {112, 82}, 3),
                      Polygon({{48, 24}, {112, 10}, {112, 32}, {48, 46}}, 2.0f)});
  c.Outlined(note, White);
  out.Save("icon_music", c);
}

void IconSound(Output& out) {
  Canvas c(IconSide, IconSide);
  Shape speaker = Union(RoundRect({12, 46}, {40, 82}, 5), Polygon({{30, 50}, {64, 22}, {64, 106}, {30, 78}}, 4.0f));
  Shape waves = Union(Arc({62, 64}, 24, -0.8f, 0.8f, 6), Arc({62, 64}, 46, -0.85f, 0.85f, 6));
  c.Outlined(Union(speaker, waves), White);
  out.Save("icon_sound", c);
}

void IconHaptic(Output& out) {
  Canvas c(IconSide, IconSide);
  Shape phone = RoundRect({40, 14}, {88, 114}, 12);
  Shape screen = RoundRect({48, 26}, {80, 96}, 4);
  auto zig = [](float x, float dir) {
    return Union({Segment({x, 36}, {x + 10 * dir, 50}, 4), Segment({x + 10 * dir, 50}, {x, 64}, 4),
                  Segment({x, 64}, {x + 10 * dir, 78}, 4), Segment({x + 10 * dir, 78}, {x, 92}, 4)});
  };
  c.Outlined(Union({phone, zig(24, -1), zig(104, 1)}), White);
  c.Fill(screen, Hex(0x8FA3C8));
  c.Fill(Circle({64, 105}, 4), Hex(0x8FA3C8));
  out.Save("icon_haptic", c);
}

void IconBlood(Output& out) {
  Canvas c(IconSide, IconSide);
  Shape drop = Union(Circle({64, 78}, 34), Polygon({{64, 8}, {94, 64}, {34, 64}}, 2.0f));
  c.Outlined(drop, Vertical(Hex(0xF04848), Hex(0xB81E2A), 10, 112));
  c.Fill(Ellipse({50, 78}, {7, 14}, 0.3f), Hex(0xFFFFFF, 0.55f));
  out.Save("icon_blood", c);
}

void IconCrowd(Output& out) {
  Canvas c(IconSide, IconSide);
  auto figure = [&](vec2 base, float s, vec4 colour) {
    Shape body = Union(Circle(base + vec2(0, -44) * s, 17 * s), RoundRect(base + vec2(-22, -24) * s, base + vec2(22, 18) * s, 16 * s));
    // Cut flat at the feet line so the three stand on one ground.
    c.Outlined(Intersect(body, [=](vec2 p) { return p.y - base.y; }), colour);
  };
  figure({34, 108}, 0.8f, Hex(0x2F6FD6));
  figure({94, 108}, 0.8f, Hex(0x2F6FD6));
  figure({64, 116}, 1.0f, Hex(0x4C8DF5));
  out.Save("icon_crowd", c);
}

void IconClose(Output& out) {
  Canvas c(IconSide, IconSide);
  Shape cross = Union(Segment({30, 30}, {98, 98}, 11), Segment({98, 30}, {30, 98}, 11));
  c.Outlined(cross, White);
  out.Save("icon_close", c);
}

void IconPlay(Output& out) {
  Canvas c(IconSide, IconSide);
  c.Outlined(Polygon({{40, 24}, {106, 64}, {40, 104}}, 8.0f), White);
  out.Save("icon_play", c);
}

void IconVideo(Output& out) {
  // A film camera: the body and its lens cone.
  Canvas c(IconSide, IconSide);
  Shape body = RoundRect({12, 36}, {84, 96}, 12);
  Shape lens = Polygon({{88, 56}, {116, 40}, {116, 92}, {88, 76}}, 4.0f);
  c.Outlined(Union(body, lens), White);
  c.Fill(Polygon({{38, 52}, {62, 66}, {38, 80}}, 2.0f), Hex(0x8E44D8));
  out.Save("icon_video", c);
}

void IconCard(Output& out) {
  // Light on purpose: an image colour tints it into the red, green or blue card.
  Canvas c(IconSide, IconSide);
  Shape card = RoundRect({12, 26}, {116, 102}, 12);
  c.Outlined(card, White);
  c.Fill(Intersect(card, [](vec2 p) { return std::abs(p.y - 46) - 8; }), Hex(0x9098A8));
  c.Fill(RoundRect({24, 64}, {50, 88}, 4), Hex(0xD8DCE4));
  c.Fill(RoundRect({60, 70}, {104, 76}, 3), Hex(0xB0B6C4));
  c.Fill(RoundRect({60, 82}, {92, 88}, 3), Hex(0xB0B6C4));
  out.Save("icon_card", c);
}

void HandHint(Output& out) {
  // A hand pointing up with its index finger: the drag hint.
  constexpr int W = 160, H = 192;
  Canvas c(W, H);
  Shape index = Segment({66, 34}, {66, 100}, 16);
  Shape fingers = Union({Segment({96, 96}, {96, 112}, 15), Segment({122, 104}, {122, 120}, 14),
                         Segment({66, 96}, {66, 110}, 16)});
  Shape palm = RoundRect({48, 96}, {138, 170}, 30);
  Shape thumb = Segment({30, 118}, {58, 150}, 15);
  Shape wrist = RoundRect({62, 150}, {128, 186}, 10);
  Shape hand = Union({index, fingers, palm, thumb, wrist});
  c.Outlined(hand, White, 7.0f);
  // Creases between the folded fingers.
  c.Fill(Segment({81, 104}, {81, 118}, 2.0f), Hex(0xC4CCDC));
  c.Fill(Segment({109, 110}, {109, 124}, 2.0f), Hex(0xC4CCDC));
  c.Fill(Intersect(wrist, [](vec2 p) { return 158 - p.y; }), Hex(0x3A8EF0));
  out.Save("hand_hint", c);
}

void Toggle(Output& out, bool on) {
  constexpr int W = 176, H = 96;
  Canvas c(W, H);
  float m = Stroke + 2.0f;
  Shape track = RoundRect({m, m}, {W - m, H - m}, H * 0.5f);
  c.Outlined(track, on ? Vertical(Hex(0x3CC45A), Hex(0x2EA84A), m, H - m) : Vertical(Hex(0x7A8296), Hex(0x636A7C), m, H - m));
  float r = H * 0.5f - m - 6.0f;
  vec2 knob(on ? W - m - 6.0f - r : m + 6.0f + r, H * 0.5f);
  c.Fill(Circle(knob + vec2(0, 3), r), Hex(0x000000, 0.25f));
  c.Outlined(Circle(knob, r), Vertical(Hex(0xFFFFFF), Hex(0xDDE3EE), knob.y - r, knob.y + r), 3.0f);
  out.Save(on ? "toggle_on" : "toggle_off", c);
}

void CountdownRing(Output& out) {
  // White so the screen tints it; drawn as a radial fill for the seconds left.
  constexpr int S = 256;
  Canvas c(S, S);
  vec2 m(S * 0.5f, S * 0.5f);
  Shape ring = Subtract(Circle(m, 120), Circle(m, 96));
  c.Fill(ring, White);
  out.Save("countdown_ring", c);
}

void Wipe(Output& out) {
  // Solid on the left, a scalloped leading edge on the right; the nine-slice keeps the edge
  // as drawn while the solid part stretches over the screen. Tall, so a portrait screen
  // stretches the scallops less than twice.
  constexpr int W = 256, H = 1024, Bumps = 12;
  constexpr float Edge = 96.0f;
  Canvas c(W, H);
  float pitch = static_cast<float>(H) / Bumps;
  std::vector<Shape> bumps{RoundRect({0, 0}, {W - Edge + 8, H}, 0)};
  for (int i = 0; i < Bumps; ++i) bumps.push_back(Circle({W - Edge + 8, pitch * (i + 0.5f)}, pitch * 0.62f));
  c.Fill(Union(bumps), White);
  out.Save("wipe", c, vec4(0.0f, 0.0f, Edge, 0.0f));
}

// The features hub's icons: the same stroke and palette as the icons above.
void IconGift(Output& out) {
  Canvas c(IconSide, IconSide);
  Shape box = RoundRect({20, 56}, {108, 114}, 8);
  Shape lid = RoundRect({14, 40}, {114, 62}, 6);
  Shape bow = Union(Ellipse({48, 30}, {18, 11}, 0.5f), Ellipse({80, 30}, {18, 11}, -0.5f));
  c.Outlined(Union({box, lid, bow}), Vertical(Hex(0xF05A7E), Hex(0xC23A5E), 20, 114));
  c.Fill(RoundRect({56, 40}, {72, 114}, 2), Hex(0xFFD84A));
  out.Save("icon_gift", c);
}

void IconMissions(Output& out) {
  // A clipboard with a tick.
  Canvas c(IconSide, IconSide);
  c.Outlined(RoundRect({24, 18}, {104, 118}, 12), Vertical(Hex(0xF4F6FA), Hex(0xD8DEEA), 18, 118));
  c.Outlined(RoundRect({44, 10}, {84, 30}, 6), Hex(0x8C96AA));
  c.Fill(Union(Segment({40, 72}, {58, 90}, 7), Segment({58, 90}, {90, 50}, 7)), Hex(0x2EB84E));
  out.Save("icon_missions", c);
}

void IconUpgrade(Output& out) {
  Canvas c(IconSide, IconSide);
  Shape arrow = Polygon({{64, 12}, {112, 62}, {84, 62}, {84, 114}, {44, 114}, {44, 62}, {16, 62}}, 6.0f);
  c.Outlined(arrow, Vertical(Hex(0x6EE07E), Hex(0x2EA84A), 12, 114));
  out.Save("icon_upgrade", c);
}

void IconChest(Output& out) {
  Canvas c(IconSide, IconSide);
  vec4 wood = Hex(0xB86A2E), gold = Hex(0xFFC530);
  Shape lid = Intersect(RoundRect({14, 22}, {114, 90}, 30), [](vec2 p) { return p.y - 58; });
  Shape body = RoundRect({14, 56}, {114, 112}, 8);
  c.Outlined(Union(lid, body), Vertical(wood, Hex(0x8A4A1C), 22, 112));
  c.Fill(RoundRect({14, 52}, {114, 62}, 2), gold);
  c.Outlined(RoundRect({54, 50}, {74, 76}, 5), gold, 3.0f);
  out.Save("icon_chest", c);
}

void IconWheel(Output& out) {
  Canvas c(IconSide, IconSide);
  vec2 m(64, 64);
  c.Outlined(Circle(m, 54), Hex(0xFFFFFF));
  const vec4 colours[] = {Hex(0xE8483E), Hex(0xFFC530), Hex(0x3A8EF0), Hex(0x34B84F)};
  for (int i = 0; i < 8; ++i) {
    float a0 = i * 0.785398f, a1 = a0 + 0.785398f;
    c.Fill(Polygon({m, m + 48.0f * vec2(std::cos(a0), std::sin(a0)), m + 48.0f * vec2(std::cos(a1), std::sin(a1))}),
           colours[i % 4]);
  }
  c.Outlined(Circle(m, 10), Hex(0xFFFFFF), 3.0f);
  out.Save("icon_wheel", c);
}

void IconStar(Output& out, bool on) {
  Canvas c(IconSide, IconSide);
  std::vector<vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -1.5707963f + i * 0.6283185f, r = i % 2 ? 24.0f : 56.0f;
    pts.push_back(vec2(64, 68) + r * vec2(std::cos(a), std::sin(a)));
  }
  if (on) c.Outlined(Polygon(pts, 4.0f), Vertical(Hex(0xFFE066), Hex(0xF0A81A), 12, 120));
  else c.Outlined(Polygon(pts, 4.0f), Hex(0x6A7286));
  out.Save(on ? "icon_star" : "icon_star_off", c);
}

void IconCheck(Output& out) {
  Canvas c(IconSide, IconSide);
  c.Outlined(Circle({64, 64}, 50), Hex(0x2EB84E));
  c.Fill(Union(Segment({38, 66}, {56, 84}, 8), Segment({56, 84}, {92, 46}, 8)), White);
  out.Save("icon_check", c);
}

void IconShield(Output& out) {
  // Privacy.
  Canvas c(IconSide, IconSide);
  Shape shield = Polygon({{64, 10}, {110, 28}, {104, 78}, {64, 118}, {24, 78}, {18, 28}}, 6.0f);
  c.Outlined(shield, Vertical(Hex(0x78B8FF), Hex(0x3A6AD0), 10, 118));
  c.Fill(Union(Segment({44, 64}, {58, 78}, 6), Segment({58, 78}, {86, 48}, 6)), White);
  out.Save("icon_shield", c);
}

void Badge(Output& out) {
  constexpr int S = 64;
  Canvas c(S, S);
  c.Outlined(Circle({32, 32}, 24), Hex(0xE8483E), 4.0f);
  c.Fill(RoundRect({29, 16}, {35, 38}, 3), White);
  c.Fill(Circle({32, 45}, 3.5f), White);
  out.Save("badge", c);
}

void WheelPointer(Output& out) {
  Canvas c(96, 128);
  c.Outlined(Polygon({{12, 12}, {84, 12}, {48, 116}}, 6.0f), Vertical(Hex(0xFFFFFF), Hex(0xD8DEEA), 12, 116));
  out.Save("wheel_pointer", c);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: make_sprites <assets folder> [contact sheet.png]\n");
    return 2;
  }
  Output out{std::filesystem::path(argv[1]) / "Resources/UI/Sprites"};
  std::error_code ec;
  std::filesystem::create_directories(out.folder, ec);
  Panel(out, "panel", Navy, NavyRim);
  Panel(out, "panel_dark", DeepNavy, DeepNavyRim);
  Buttons(out, "button_green", 0x34B84F, 0x6EE07E, 0x1F8A38);
  Buttons(out, "button_blue", 0x3A8EF0, 0x78B8FF, 0x1F5FC0);
  Buttons(out, "button_red", 0xE8483E, 0xFF8A7A, 0xA82A24);
  Buttons(out, "button_purple", 0x8E44D8, 0xC08AF5, 0x5E2A9C);
  RoundButton(out);
  Counter(out);
  IconCoin(out);
  IconGem(out);
  IconKey(out);
  IconSettings(out);
  IconMusic(out);
  IconSound(out);
  IconHaptic(out);
  IconBlood(out);
  IconCrowd(out);
  IconClose(out);
  IconPlay(out);
  IconVideo(out);
  IconCard(out);
  HandHint(out);
  Toggle(out, true);
  Toggle(out, false);
  CountdownRing(out);
  Wipe(out);
  IconGift(out);
  IconMissions(out);
  IconUpgrade(out);
  IconChest(out);
  IconWheel(out);
  IconStar(out, true);
  IconStar(out, false);
  IconCheck(out);
  IconShield(out);
  Badge(out);
  WheelPointer(out);
  std::printf("make_sprites: %d sprites in %s\n", out.written, out.folder.string().c_str());
  if (argc == 3 && !out.Sheet(argv[2])) out.failed = true;
  return out.failed ? 1 : 0;
}
