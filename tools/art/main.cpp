// tw_art: the art generator.
//   tw_art render ENTRY.json OUT.png           one recipe entry; data beside as OUT.json
//   tw_art picture THEME SEED OUT.png          a level picture
//   tw_art thumbnail THEME SEED OUT.png        a pack thumbnail
//   tw_art pictures THEME SEED COUNT DIR       COUNT pictures from SEED on, DIR/<theme>_<seed>.png
//   tw_art sheet-theme THEME SEED COUNT OUT.png   COUNT pictures from SEED on, on one sheet
//   tw_art sheet-themes DIR COUNT              a sheet per theme, DIR/theme_<name>.png
//   tw_art sheet-folder DIR TITLE OUT.png      every PNG of a folder (a pack's pictures)
//   tw_art sheet-screens DIR TITLE OUT.png     the game's screenshots (NN-Scene.png) half size
//   tw_art sheet-ui CONTENT RECIPE.json OUT.png   every sprite of the recipe, as built
//   tw_art board-preview CONTENT THEME SEED OUT.png   built cell art laid out as a board
//   tw_art themes                              lists the themes
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/ArtRecipe.h"
#include "art/ContactSheet.h"
#include "art/Pictures.h"

namespace {

namespace fs = std::filesystem;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tw_art: %s\n", message.c_str());
    return 1;
}

int Write(const tools::Canvas& canvas, const std::string& out) {
    std::string error;
    if (!canvas.WritePng(out, error)) return Fail(error);
    return 0;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

tools::SpriteArt RenderFile(const std::string& entryPath) {
    const nlohmann::json entry = ReadJson(entryPath);
    try {
        return tools::RenderArtEntry(entry);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(entryPath + ": " + e.what());
    }
}

int Render(const std::string& entryPath, const std::string& out) {
    const tools::SpriteArt art = RenderFile(entryPath);
    if (Write(art.canvas, out) != 0) return 1;
    if (art.meta.is_null()) return 0;
    const std::string metaPath = fs::path(out).replace_extension(".json").string();
    std::ofstream meta(metaPath);
    meta << art.meta.dump() << "\n";
    return meta ? 0 : Fail("cannot write " + metaPath);
}

std::uint64_t Seed(const std::string& text) {
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("'" + text + "' is not a whole number of zero or more");
    return std::stoull(text);
}

int Count(const std::string& text) {
    const std::uint64_t n = Seed(text);
    if (n < 1 || n > 100) throw std::runtime_error("a count must be between 1 and 100, not " + text);
    return static_cast<int>(n);
}

int ThemeSheet(const std::string& theme, std::uint64_t first, int count, const std::string& out) {
    std::vector<tools::Canvas> pictures;
    std::vector<tools::SheetItem> items;
    for (int i = 0; i < count; ++i) pictures.push_back(tools::RenderPicture(theme, first + static_cast<std::uint64_t>(i)));
    for (int i = 0; i < count; ++i) items.push_back({"seed " + std::to_string(first + static_cast<std::uint64_t>(i)), pictures[static_cast<std::size_t>(i)].Surface()});
    tools::Canvas thumb = tools::RenderThumbnail(theme, first);
    items.push_back({"thumbnail", thumb.Surface()});
    const int columns = count + 1 <= 9 ? 3 : count + 1 <= 16 ? 4 : 5;
    return Write(tools::MakeSheet("Theme " + theme, items, columns, 270, 330), out);
}

// Every PNG of a folder in name order. Screens ("NN-Scene.png", as the game's
// --contact-sheet writes them) go in cells of half a 540 x 960 screen, labelled by scene.
int FolderSheet(const std::string& dir, const std::string& title, const std::string& out, bool screens) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<tools::SheetItem> items;
    for (const auto& f : files) {
        std::string label = f.stem().string();
        if (screens) label = label.substr(label.find('-') + 1);
        if (auto* s = tools::LoadPng(f.string())) items.push_back({label, s});
    }
    const int columns = screens ? 6 : items.size() <= 9 ? 3 : items.size() <= 16 ? 4 : 5;
    const int rc = Write(tools::MakeSheet(title, items, columns, 270, screens ? 480 : 330), out);
    for (auto& i : items) cairo_surface_destroy(i.image);
    return rc;
}

int UiSheet(const std::string& content, const std::string& recipe, const std::string& out) {
    std::vector<tools::SheetItem> items;
    for (const auto& entry : ReadJson(recipe)) {
        const std::string path = entry.at("path").get<std::string>();
        auto* s = tools::LoadPng(content + "/" + path + ".png");
        if (!s) return Fail("missing " + content + "/" + path + ".png (build the content first)");
        items.push_back({path, s});
    }
    const int rc = Write(tools::MakeSheet("Interface art", items, 8, 170, 150), out);
    for (auto& i : items) cairo_surface_destroy(i.image);
    return rc;
}

int BoardPreview(const std::string& content, const std::string& theme, std::uint64_t seed, const std::string& out) {
    tools::Canvas picture = tools::RenderPicture(theme, seed, 600, 540);
    return Write(tools::BoardPreview(content, picture.Surface()), out);
}

int Pictures(const std::string& theme, std::uint64_t first, int count, const std::string& dir) {
    fs::create_directories(dir);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
        if (Write(tools::RenderPicture(theme, seed), dir + "/" + theme + "_" + std::to_string(seed) + ".png") != 0) return 1;
    }
    return 0;
}

int AllThemeSheets(const std::string& dir, int count) {
    fs::create_directories(dir);
    for (const auto& theme : tools::ThemeNames())
        if (ThemeSheet(theme, 1, count, dir + "/theme_" + theme + ".png") != 0) return 1;
    return 0;
}

int Run(const std::vector<std::string>& a) {
    const std::size_t n = a.size();
    if (n == 3 && a[0] == "render") return Render(a[1], a[2]);
    if (n == 4 && a[0] == "picture") return Write(tools::RenderPicture(a[1], Seed(a[2])), a[3]);
    if (n == 4 && a[0] == "thumbnail") return Write(tools::RenderThumbnail(a[1], Seed(a[2])), a[3]);
    if (n == 5 && a[0] == "pictures") return Pictures(a[1], Seed(a[2]), Count(a[3]), a[4]);
    if (n == 5 && a[0] == "sheet-theme") return ThemeSheet(a[1], Seed(a[2]), Count(a[3]), a[4]);
    if (n == 4 && a[0] == "sheet-folder") return FolderSheet(a[1], a[2], a[3], false);
    if (n == 4 && a[0] == "sheet-screens") return FolderSheet(a[1], a[2], a[3], true);
    if (n == 3 && a[0] == "sheet-themes") return AllThemeSheets(a[1], Count(a[2]));
    if (n == 4 && a[0] == "sheet-ui") return UiSheet(a[1], a[2], a[3]);
    if (n == 5 && a[0] == "board-preview") return BoardPreview(a[1], a[2], Seed(a[3]), a[4]);
    if (n == 1 && a[0] == "themes") {
        for (const auto& t : tools::ThemeNames()) std::printf("%s\n", t.c_str());
        return 0;
    }
    std::fprintf(stderr,
                 "usage: tw_art render ENTRY.json OUT.png | picture THEME SEED OUT.png | thumbnail THEME SEED OUT.png\n"
                 "       | pictures THEME SEED COUNT DIR\n"
                 "       | sheet-theme THEME SEED COUNT OUT.png | sheet-themes DIR COUNT\n"
                 "       | sheet-folder DIR TITLE OUT.png | sheet-screens DIR TITLE OUT.png\n"
                 "       | sheet-ui CONTENT RECIPE.json OUT.png\n"
                 "       | board-preview CONTENT THEME SEED OUT.png | themes\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
