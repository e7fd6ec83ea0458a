#pragma once
// The only way the game talks to the person in the middle of an operation.
// The shell answers with real modal dialogs (rendering the table first);
// tests answer from a script and record what was shown.
#include "cardctl/CardTypes.h"

#include <optional>
#include <string_view>

class Prompts {
public:
    virtual ~Prompts() = default;
    // An information box with an OK button; returns when it is closed.
    // Line breaks in the text are '\n'.
    virtual void showMessage(std::string_view text) = 0;
    // The suit chooser; nullopt when it closed without a card being clicked.
    virtual std::optional<TCardSuit> chooseSuit() = 0;
};
