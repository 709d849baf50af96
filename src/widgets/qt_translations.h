#pragma once

#include <QObject>
#include <QString>

class QTranslator;

namespace corvalen {

// Qt's own texts (the buttons of standard dialogs) in the interface language.
class QtTranslations : public QObject {
public:
    explicit QtTranslations(QObject *parent);
    ~QtTranslations() override;
    void load(const QString &language_code);

private:
    QTranslator *translator_ = nullptr;
};

} // namespace corvalen
