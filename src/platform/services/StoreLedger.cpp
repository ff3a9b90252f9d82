/*
 * Keeps the books in three lists in memory and rewrites the whole file after a change. Load checks
 * the file's shape before filling a list, so a file is taken whole or not at all. A transaction
 * enters through Begin, may turn from pending to approved in Approve, and leaves through Decline
 * or Close, of which only Close records a finish. Ownership is a list of its own and therefore
 * outlasts the transaction that brought it.
 */
#include "platform/services/StoreLedger.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Clock.h"
#include "platform/DurableFile.h"
#include "platform/Json.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace engine {
namespace {

// These words are part of the file format; Load compares against "pending" when it reads them
// back.
const char* StateName(StoreLedger::State state) { return state == StoreLedger::State::Pending ? "pending" : "approved"; }

std::string Text(Json entry, const char* key) { return std::string(entry.Find(key).AsString()); }

// Whether every entry of a list has its texts; a ledger with holes is not read as one.
bool HasTexts(Json list, std::initializer_list<const char*> keys) {
    // An empty array passes, but anything that is not an array makes the whole ledger unsound.
    if (!list.IsArray()) return false;
    for (Json entry : list.Items())
        for (const char* key : keys)
            if (!entry.Find(key).IsString()) return false;
    return true;
}

std::string NowText() { return Clock::IsoText(Clock::UtcNow()); }

}  // namespace

void StoreLedger::Load(std::string path) {
    // Kept even when no file exists yet, since Write uses it for the first change. An empty path
    // means books in memory only.
    path_ = std::move(path);
    // Cleared before the early returns, so a second Load never mixes two ledgers.
    next_ = 1;
    owned_.clear();
    open_.clear();
    finished_.clear();
    std::error_code missing;
    if (path_.empty() || !std::filesystem::exists(path_, missing)) return;

    std::string error;
    auto doc = JsonDocument::ParseFile(path_, &error);
    Json root = doc ? doc->Root() : Json();
    bool sound = doc && root.IsObject() && root.Find("next").IsInt() && HasTexts(root.Find("owned"), {"product", "transaction"}) &&
                 HasTexts(root.Find("open"), {"transaction", "product", "state", "at"}) &&
                 HasTexts(root.Find("finished"), {"transaction", "product", "at"});
    if (!sound) {
        if (error.empty()) error = path_ + ": not the store's ledger";
        // A copy, not a move: the unreadable original stays at path_ until the next change
        // replaces it. An earlier .corrupt file is overwritten.
        std::filesystem::copy_file(path_, path_ + ".corrupt", std::filesystem::copy_options::overwrite_existing, missing);
        Log::Error("StoreLedger - " + error + "; kept as " + kFileName + ".corrupt, the store starts with empty books");
        return;
    }
    // A stored number below 1 is raised to 1.
    next_ = std::max(1, root.Find("next").AsInt(1));
    for (Json e : root.Find("owned").Items()) owned_.push_back({Text(e, "product"), Text(e, "transaction")});
    for (Json e : root.Find("open").Items()) {
        // HasTexts checked only that the state is text, so any word but "pending" counts as
        // approved.
        State state = Text(e, "state") == "pending" ? State::Pending : State::Approved;
        open_.push_back({Text(e, "transaction"), Text(e, "product"), state, Text(e, "at")});
    }
    for (Json e : root.Find("finished").Items()) finished_.push_back({Text(e, "transaction"), Text(e, "product"), Text(e, "at")});
}

// The pointer leads into the vector and holds only until the owned list next changes.
const StoreLedger::Owned* StoreLedger::FindOwned(std::string_view product) const {
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](const Owned& o) { return o.product == product; });
    return it == owned_.end() ? nullptr : &*it;
}

// The pointer is good only until a transaction is added or removed, or the books are loaded again.
const StoreLedger::OpenTransaction* StoreLedger::FindOpen(std::string_view transaction) const {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const OpenTransaction& o) { return o.transaction == transaction; });
    return it == open_.end() ? nullptr : &*it;
}

std::string StoreLedger::Begin(const std::string& product, State state, bool own) {
    char id[24];
    // With next_ at 7 the id is "txn-000007" and 8 is saved, so a restart does not hand out 7
    // again. Six digits is a minimum width; the buffer has room for the longest int.
    std::snprintf(id, sizeof id, "txn-%06d", next_++);
    open_.push_back({id, product, state, NowText()});
    // A pending purchase is not owned yet, even with own set; Approve grants it later.
    if (own && state == State::Approved) Own(product, id);
    Write();
    return id;
}

void StoreLedger::Approve(const std::string& transaction, bool own) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const OpenTransaction& o) { return o.transaction == transaction; });
    // An unknown id changes nothing and writes nothing.
    if (it == open_.end()) return;
    it->state = State::Approved;
    it->at = NowText();
    if (own) Own(it->product, transaction);
    Write();
}

void StoreLedger::Decline(const std::string& transaction) {
    // Matches by id alone, whatever the state.
    std::erase_if(open_, [&](const OpenTransaction& o) { return o.transaction == transaction; });
    Write();
}

bool StoreLedger::Close(const std::string& transaction) {
    // A transaction still pending does not match, so it stays open and the caller gets false.
    auto it = std::find_if(open_.begin(), open_.end(),
                           [&](const OpenTransaction& o) { return o.transaction == transaction && o.state == State::Approved; });
    if (it == open_.end()) return false;
    // Recorded before the erase, which invalidates the iterator these texts are read through.
    finished_.push_back({it->transaction, it->product, NowText()});
    open_.erase(it);
    Write();
    return true;
}

// One entry per product: a repeat keeps the first transaction id. It does not save; the callers
// write once afterwards.
void StoreLedger::Own(const std::string& product, const std::string& transaction) {
    if (!FindOwned(product)) owned_.push_back({product, transaction});
}

// The key names must match those Load checks, or the next start would refuse the file.
void StoreLedger::Write() const {
    if (path_.empty()) return;
    JsonWriter w;
    w.BeginObject().Key("next").Int(next_);
    w.Key("owned").BeginArray();
    for (const Owned& o : owned_) w.BeginObject().Key("product").String(o.product).Key("transaction").String(o.transaction).EndObject();
    w.EndArray().Key("open").BeginArray();
    for (const OpenTransaction& o : open_) {
        w.BeginObject().Key("transaction").String(o.transaction).Key("product").String(o.product);
        w.Key("state").String(StateName(o.state)).Key("at").String(o.at).EndObject();
    }
    w.EndArray().Key("finished").BeginArray();
    for (const Finish& f : finished_)
        w.BeginObject().Key("transaction").String(f.transaction).Key("product").String(f.product).Key("at").String(f.at).EndObject();
    w.EndArray().EndObject();
    // A write that fails keeps the books in memory; the next change writes them all again.
    DurableFile::Replace(path_, w.Text() + "\n");
}

}  // namespace engine
