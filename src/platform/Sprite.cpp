/*
 * Makes sprites from textures, convex outlines and picture files, and maps their local points to
 * texture coordinates. Local space and texture regions have y pointing up while pixel rows run
 * down, so code that crosses between them flips y. LoadSprite joins a texture with its optional
 * side file through FromPicture and shares the result by path. SpriteLoad reads the pixels on a
 * worker but leaves making the texture and sprite to whoever calls Get.
 */
#include "platform/Sprite.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <string>
#include <unordered_map>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Polygon.h"
#include "platform/Resources.h"
#include "platform/Screenshot.h"
#include "platform/Texture.h"
#include "platform/Time.h"

namespace engine {

namespace {
std::vector<Vector2> RectCorners(Rect r) {
    return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

// Corners run counterclockwise from startDegrees, measured from the positive x axis, so a hexagon
// of radius 2 starting at 0 has its first corner at (2, 0).
std::vector<Vector2> RegularPolygon(int sides, float radius, float startDegrees) {
    std::vector<Vector2> points;
    for (int i = 0; i < sides; ++i) {
        float angle = (startDegrees + 360.f * i / sides) * Mathf::Deg2Rad;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}
// The lowest alpha that counts as part of the picture when its outline is traced; fainter pixels
// are ignored.
constexpr uint8_t kOpaque = 128;

// The outer corners of the leftmost and rightmost opaque pixel of every row, in local
// units: their hull is the hull of the opaque pixels.
std::vector<Vector2> OpaqueOutline(const Sprite& sprite) {
    const PixelBuffer& pixels = sprite.GetTexture()->Pixels();
    Rect region = sprite.TextureRect(), local = sprite.LocalRect();
    float unit = 1.f / sprite.PixelsPerUnit();
    int x0 = static_cast<int>(region.x), x1 = static_cast<int>(region.x + region.width);
    int y0 = static_cast<int>(region.y), y1 = static_cast<int>(region.y + region.height);
    std::vector<Vector2> points;
    auto add = [&](int x, int ty) {
        points.push_back({local.x + (x - region.x) * unit, local.y + (ty - region.y) * unit});
    };
    for (int ty = y0; ty < y1; ++ty) {
        // ty counts from the bottom and rows from the top: in a picture 64 high, ty = 0 is row 63.
        int row = pixels.height - 1 - ty;
        int left = -1, right = -1;
        for (int x = x0; x < x1; ++x)
            if (pixels.GetPixel(x, row).a >= kOpaque) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) continue;
        // A pixel covers a full unit square, so its far corners are at right + 1 and ty + 1. A
        // picture with no opaque pixel yields no points, and SetOutline then falls back to the
        // rectangle.
        add(left, ty), add(left, ty + 1), add(right + 1, ty), add(right + 1, ty + 1);
    }
    return points;
}
}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect region, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), region_(region), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f) {
    float w = region_.width / pixelsPerUnit_, h = region_.height / pixelsPerUnit_;
    // The pivot becomes the local origin. A 200 by 100 region at 100 pixels per unit with pivot
    // (0.5, 0.5) gives a rectangle from (-1, -0.5), 2 wide and 1 high.
    localRect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
    corners_ = RectCorners(localRect_);
    outline_ = corners_;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect region, Vector2 pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture), region, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    // The size has to be read before the texture is moved into the call below.
    Rect all{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), all, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::CreatePolygon(std::vector<Vector2> outline, std::string name) {
    std::vector<Vector2> hull = Polygon::ConvexHull(std::move(outline));
    // Points that are too few or all on one line enclose no area, so no sprite is made.
    if (hull.size() < 3) return nullptr;
    Vector2 lo = hull[0], hi = hull[0];
    for (Vector2 p : hull) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    // The region spans the polygon's box, one texture pixel per unit of that box.
    Vector2 size = hi - lo;
    // The constructor's geometry is only provisional: the box, corners and pivot are replaced
    // below. The corners must be set before SetOutline, which may fall back to them.
    auto sprite = std::make_shared<Sprite>(Texture::White(), Rect{0, 0, 1, 1}, Vector2{0, 0}, 1.f);
    sprite->localRect_ = {lo.x, lo.y, size.x, size.y};
    sprite->corners_ = RectCorners(sprite->localRect_);
    // The pivot is the origin's place within the box: for x from -1 to 3 it is 1 / 4 = 0.25. A box
    // with no extent on an axis uses the middle.
    sprite->pivot_ = {size.x > 0 ? -lo.x / size.x : 0.5f, size.y > 0 ? -lo.y / size.y : 0.5f};
    sprite->SetOutline(std::move(hull));
    sprite->polygon_ = true;
    sprite->name_ = std::move(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Hexagon(float radius) { return CreatePolygon(RegularPolygon(6, radius, 0), "Hexagon"); }

std::shared_ptr<Sprite> Sprite::Triangle(float side, bool up) {
    // The height of an equilateral triangle. The origin sits halfway up it, not at the centroid,
    // and a negative tip turns the shape upside down.
    float h = side * std::sqrt(3.f) / 2;
    float tip = up ? h / 2 : -h / 2;
    return CreatePolygon({{-side / 2, -tip}, {side / 2, -tip}, {0, tip}}, "Triangle");
}

std::shared_ptr<Sprite> Sprite::Square(float side) {
    float s = side / 2;
    return CreatePolygon({{-s, -s}, {s, -s}, {s, s}, {-s, s}}, "Square");
}

Bounds Sprite::GetBounds() const {
    // The shape must hold at least one point, since the first is read without a check.
    const std::vector<Vector2>& shape = DrawShape();
    Vector2 lo = shape[0], hi = shape[0];
    for (Vector2 p : shape) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    return {Vector3((lo + hi) / 2), Vector3(hi - lo)};
}

void Sprite::SetOutline(std::vector<Vector2> outline) {
    std::vector<Vector2> hull = Polygon::ConvexHull(std::move(outline));
    if (hull.size() < 3) {
        outline_ = corners_;
        return;
    }
    Polygon::Simplify(hull, Polygon::kMaxOutline);
    outline_ = std::move(hull);
}

Vector2 Sprite::UvAt(Vector2 local) const {
    if (polygon_ || !texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return {0.5f, 0.5f};
    float tx = region_.x + (local.x - localRect_.x) * pixelsPerUnit_;
    float ty = region_.y + (local.y - localRect_.y) * pixelsPerUnit_;
    // The flip puts the region's upward y into texture coordinates that run down: ty = 16 in a
    // texture 64 high gives v = 0.75.
    return {tx / texture_->Width(), 1.f - ty / texture_->Height()};
}

std::shared_ptr<Sprite> Sprite::FromPicture(std::shared_ptr<Texture> texture, const Json* sideFile, std::string name) {
    if (!texture) return nullptr;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    SpriteBorder border{};
    if (sideFile) {
        Json p = sideFile->Find("pivot"), b = sideFile->Find("border");
        pivot = {p.At(0).AsFloat(pivot.x), p.At(1).AsFloat(pivot.y)};
        pixelsPerUnit = sideFile->Find("pixelsPerUnit").AsFloat(pixelsPerUnit);
        if (pixelsPerUnit <= 0) pixelsPerUnit = 100.f;
        border = {b.At(0).AsFloat(), b.At(1).AsFloat(), b.At(2).AsFloat(), b.At(3).AsFloat()};
    }
    Rect region{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    auto sprite = Create(std::move(texture), region, pivot, pixelsPerUnit);
    // The texture was checked on entry, so Create cannot have returned null here. The outline
    // comes after creation because tracing needs the sprite's region and scale.
    sprite->SetBorder(border);
    sprite->SetOutline(OpaqueOutline(*sprite));
    sprite->SetName(std::move(name));
    return sprite;
}

// A PNG with an optional side file "<path>.json" ({"pivot":[x,y],"pixelsPerUnit":n,
// "border":[left,bottom,right,top]}).
std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    // Weak entries share a sprite while someone owns it without keeping it alive; after that the
    // next call builds it again. The map has no lock, so calls must not run at the same time.
    static std::unordered_map<std::string, std::weak_ptr<Sprite>> cache;
    std::string key(path);
    if (auto cached = cache[key].lock()) return cached;
    auto texture = LoadTexture(path);
    if (!texture) {
        // The lookup above has already inserted an empty entry for this path.
        cache.erase(key);
        return nullptr;
    }
    std::shared_ptr<const JsonDocument> sidecar;
    if (std::string file = FilePath(path, ".json"); !file.empty() && std::filesystem::exists(file)) sidecar = LoadJson(path);
    Json sideFile = sidecar ? sidecar->Root() : Json();
    auto slash = key.rfind('/');
    auto sprite = Sprite::FromPicture(std::move(texture), sidecar ? &sideFile : nullptr,
                                      slash == std::string::npos ? key : key.substr(slash + 1));
    cache[key] = sprite;
    return sprite;
}

SpriteLoad::SpriteLoad(std::string path) : path_(std::move(path)) {
    std::string file = Resources::FilePath(path_, ".png");
    // The path is resolved before the worker starts and captured by copy, so the worker touches no
    // member of this object. A failed read shows up as an empty buffer.
    pixels_ = std::async(std::launch::async, [file] {
        PixelBuffer pixels;
        if (!file.empty()) Screenshot::LoadImageOnWorker(file, pixels);
        return pixels;
    });
}

// A future from std::async waits for its task when destroyed, so dropping a load before Get can
// block until the read ends.
SpriteLoad::~SpriteLoad() = default;

bool SpriteLoad::IsSequenceDone() const {
    // This test must come first: once Get has taken the result, the future may no longer be waited
    // on.
    if (made_) return true;
    // A run on a fixed step counts the same frames whatever the clock does: it waits for the read.
    if (Time::FixedStep() > 0) pixels_.wait();
    // A zero timeout only polls, so the caller is not held up.
    return pixels_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<Sprite> SpriteLoad::Get() {
    if (made_) return sprite_;
    // The future can be read only once. Later calls return the stored sprite, even if it is null,
    // while a first call made too early blocks until the read ends.
    made_ = true;
    PixelBuffer pixels = pixels_.get();
    // Read or not, LoadSprite makes the sprite, finds no file and says so.
    std::shared_ptr<Texture> keep = pixels.Empty() ? nullptr : Resources::AdoptTexture(path_, std::move(pixels));
    // keep holds the adopted texture until the sprite has been made, as nothing else here owns it.
    sprite_ = Resources::LoadSprite(path_);
    return sprite_;
}

std::shared_ptr<SpriteLoad> Resources::LoadSpriteAsync(std::string_view path) {
    return std::make_shared<SpriteLoad>(std::string(path));
}

}  // namespace engine
