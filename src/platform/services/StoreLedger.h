#pragma once
// The test store's books, kept in "store_ledger.json" in the data folder so that they
// outlive the process as a real store's servers would: the non-consumables the player
// owns, the transactions still open (approved and not yet finished by the game, or
// pending the payer's approval), and every finish with its time. Every change is written
// at once, atomically, so a process killed at any moment leaves the books as they were
// before or after that change.
//
//   {"next": 3,
//    "owned": [{"product": "com.removead", "transaction": "txn-000001"}],
//    "open": [{"transaction": "txn-000002", "product": "coin.pack3", "state": "approved",
//              "at": "2026-03-01T12:00:00Z"}],
//    "finished": [{"transaction": "txn-000001", "product": "com.removead", "at": "..."}]}
//
// Products are named by their store-specific ids. Not thread-safe: the store holds its
// lock around every call.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StoreLedger {
public:
    static constexpr const char* kFileName = "store_ledger.json";

    enum class State { Approved, Pending };
    struct OpenTransaction {
        std::string transaction;
        std::string product;
        State state = State::Approved;
        std::string at;
    };
    struct Finish {
        std::string transaction;
        std::string product;
        std::string at;
    };
    struct Owned {
        std::string product;
        std::string transaction;
    };

    // Reads the books at path. A missing file is an empty ledger; a file that does not
    // read as one is kept as "<path>.corrupt" and the ledger starts empty (logged).
    void Load(std::string path);

    const std::vector<OpenTransaction>& Open() const { return open_; }
    const std::vector<Owned>& OwnedProducts() const { return owned_; }
    const std::vector<Finish>& Finished() const { return finished_; }
    const Owned* FindOwned(std::string_view product) const;
    const OpenTransaction* FindOpen(std::string_view transaction) const;

    // A new open transaction; own: the player owns the product from now on. Its id.
    std::string Begin(const std::string& product, State state, bool own);
    // A pending transaction is approved (and owned, with own) or declined (dropped).
    void Approve(const std::string& transaction, bool own);
    void Decline(const std::string& transaction);
    // Closes an open approved transaction; false when there is none by that id.
    bool Close(const std::string& transaction);

private:
    void Own(const std::string& product, const std::string& transaction);
    void Write() const;

    std::string path_;
    int next_ = 1;
    std::vector<Owned> owned_;
    std::vector<OpenTransaction> open_;
    std::vector<Finish> finished_;
};

}  // namespace engine
