#pragma once

#include "widgets/desktop.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvalen::testing {

// One call into the desktop layer, as a test reads it back.
struct DesktopCall {
    QString kind; // "ask_text", "info", "error", "ask_yes_no", "save_file", "open_file", "run", "open_link"
    QString title;
    QString text; // prompt or message; the program for "run"
    QStringList arguments;
    QByteArray link;
};

// Records every dialog and command; answers prompts and runs from queues.
class ScriptedDesktop final : public Desktop {
public:
    QList<DesktopCall> calls;
    QList<std::optional<QString>> answers; // for ask_text, taken in order; empty queue cancels
    QList<RunResult> run_results; // for run; empty queue exits with 0
    QList<std::optional<QString>> files; // for save_file and open_file, in order; empty queue cancels
    QList<bool> yes_no_answers; // for ask_yes_no, in order; empty queue answers No
    // Runs while a box or prompt is "on screen", to look at the program then.
    std::function<void(const DesktopCall &)> while_shown;

    std::optional<QString> ask_text(QWidget *, const QString &title, const QString &prompt) override
    {
        record({QStringLiteral("ask_text"), title, prompt, {}, {}});
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
    void info(QWidget *, const QString &title, const QString &text) override
    {
        record({QStringLiteral("info"), title, text, {}, {}});
    }
    void error(QWidget *, const QString &title, const QString &text) override
    {
        record({QStringLiteral("error"), title, text, {}, {}});
    }
    bool ask_yes_no(QWidget *, const QString &title, const QString &text) override
    {
        record({QStringLiteral("ask_yes_no"), title, text, {}, {}});
        return !yes_no_answers.isEmpty() && yes_no_answers.takeFirst();
    }
    // The text recorded is the path proposed or the folder offered.
    std::optional<QString> save_file(QWidget *, const QString &title, const QString &proposed, const QString &) override
    {
        record({QStringLiteral("save_file"), title, proposed, {}, {}});
        return files.isEmpty() ? std::nullopt : files.takeFirst();
    }
    std::optional<QString> open_file(QWidget *, const QString &title, const QString &folder, const QString &) override
    {
        record({QStringLiteral("open_file"), title, folder, {}, {}});
        return files.isEmpty() ? std::nullopt : files.takeFirst();
    }
    // WindowClosed stands for a close request during the wait: the window
    // closes, as the real desktop closes it.
    RunResult run(QWidget *parent, const QString &program, const QStringList &arguments) override
    {
        record({QStringLiteral("run"), {}, program, arguments, {}});
        const RunResult result = run_results.isEmpty() ? RunResult{} : run_results.takeFirst();
        if (result.kind == RunResult::Kind::WindowClosed && parent)
            parent->window()->close();
        return result;
    }
    void open_link(const QByteArray &link) override { record({QStringLiteral("open_link"), {}, {}, {}, link}); }

    [[nodiscard]] QList<DesktopCall> of_kind(const QString &kind) const
    {
        QList<DesktopCall> result;
        for (const DesktopCall &call : calls) {
            if (call.kind == kind)
                result.append(call);
        }
        return result;
    }

private:
    void record(const DesktopCall &call)
    {
        calls.append(call);
        if (while_shown)
            while_shown(call);
    }
};

} // namespace corvalen::testing
