#pragma once
// The social network's sign-in: logs the player in with read permissions, signs out,
// tells whether the player is signed in, gives the profile picture's address and reads
// the player's first name. A login hands the player over to the network, so the session
// is blocked around it; it ends as failed after 60 s without an answer, and a person who
// backed out is no sign-in. UserService signs in to the game's backend with the access
// token this leaves behind.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "platform/Sequence.h"

class GSocialManager : public GSingleton<GSocialManager> {
public:
    bool IsLogin() const;
    // The graph address (a build setting), the token's user id, "/picture"; "" with no token.
    std::string AvatarURL() const;
    // The current access token's text, "" when there is none.
    std::string AccessToken() const;

    // permissions empty: "public_profile".
    void SignIn(const std::vector<std::string>& permissions, Action successCallback, Action failCallback);
    void SignOut(Action completeCallback);
    void GetName(std::function<void(std::string)> successCallback, Action failCallback);

private:
    engine::Sequence IESignIn(std::vector<std::string> permissions, Action success, Action fail);
    engine::Sequence IEGetName(std::function<void(std::string)> success, Action fail);
    static engine::Sequence IEUnBlockSession();
};
