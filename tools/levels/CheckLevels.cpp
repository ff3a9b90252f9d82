// tw_levelcheck [CONTENT_DIR]: checks every shipped pack and level; prints one line per
// broken rule (naming the file) and exits 1 when there is any.
#include <cstdio>

#include "levels/LevelChecker.h"
#include "platform/Resources.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: tw_levelcheck [CONTENT_DIR]\n");
        return 2;
    }
    if (argc == 2) engine::Resources::SetContentRoot(argv[1]);
    std::vector<std::string> problems;
    tools::CheckShippedContent(problems);
    for (auto& p : problems) std::printf("%s\n", p.c_str());
    std::printf("%s\n", problems.empty() ? "all levels pass" : "some levels fail");
    return problems.empty() ? 0 : 1;
}
