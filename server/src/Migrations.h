#pragma once
// The schema files of server/migrations/, compiled in. A store applies the ones of its
// engine that its database has not seen yet, in file-name order, when it opens.
#include <string_view>
#include <vector>

namespace tws {

struct Migration {
    std::string_view engine;  // "postgres" or "sqlite"
    std::string_view name;
    std::string_view sql;
};

const std::vector<Migration>& AllMigrations();

}  // namespace tws
