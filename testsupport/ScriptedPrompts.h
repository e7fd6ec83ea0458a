#pragma once
// Prompts answered from a script, recording every box that was shown.
#include "common/ShellPrompts.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScriptedPrompts : public ShellPrompts {
public:
    struct Shown {
        QString caption; // empty for boxes without one
        QString text;
        Icon icon;
        bool question;
    };

    std::deque<bool> yesNoAnswers;                      // answered in order; No when empty
    std::deque<std::optional<TCardSuit>> suitAnswers;   // nullopt = closed without choosing
    std::deque<std::optional<QString>> nameAnswers;     // nullopt = dialog closed
    std::vector<QStringList> namesOffered;
    std::vector<Shown> shown;
    // Called before each box is recorded, e.g. to look at the window.
    std::function<void(const Shown&)> onShow;

    void showMessage(std::string_view text) override {
        record({QString(), QString::fromUtf8(text.data(), qsizetype(text.size())), Icon::Information, false});
    }
    std::optional<TCardSuit> chooseSuit() override {
        ++suitChoices;
        if (suitAnswers.empty()) return std::nullopt;
        auto answer = suitAnswers.front();
        suitAnswers.pop_front();
        return answer;
    }
    bool askYesNo(const QString& caption, const QString& text, Icon icon) override {
        record({caption, text, icon, true});
        if (yesNoAnswers.empty()) return false;
        bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    void showBox(const QString& text, Icon icon) override { record({QString(), text, icon, false}); }
    std::optional<QString> askPlayerName(const QStringList& offered) override {
        namesOffered.push_back(offered);
        if (nameAnswers.empty()) return std::nullopt;
        const std::optional<QString> answer = std::move(nameAnswers.front());
        nameAnswers.pop_front();
        return answer.has_value() ? std::optional<QString>(*answer) : std::nullopt;
    }

    int suitChoices = 0;
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }

private:
    void record(const Shown& s) {
        if (onShow) onShow(s);
        shown.push_back(s);
    }
};
