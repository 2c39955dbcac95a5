/*
 * Switches the language by replacing the Qt translators installed in the application. The number
 * is stored and passed to DefineIdiomaFormatos first, then old translators go and new ones load
 * from the resources; languageChanged comes last, so its listeners already see the new texts.
 */
#include "platform/Translation.h"

#include "platform/Formato.h"

#include <QCoreApplication>
#include <QDir>

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher()
{
    // Without an application object there is nothing to remove them from; the unique_ptrs then
    // only free them.
    if (QCoreApplication::instance())
        for (auto& t : translators_)
            QCoreApplication::removeTranslator(t.get());
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("Portuguese");
    case 2:
        return QStringLiteral("Spanish");
    case 3:
        return QStringLiteral("English");
    default:
        return {};
    }
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    active_ = language;
    DefineIdiomaFormatos(language);
    // Uninstall before clear() destroys them, because the application keeps raw pointers.
    for (auto& t : translators_)
        QCoreApplication::removeTranslator(t.get());
    translators_.clear();
    // Each area of the module ships its own catalogue per language: translations/<area>_<es|en>.ts.
    const QString suffix = language == 2 ? QStringLiteral("_es.qm") : language == 3 ? QStringLiteral("_en.qm") : QString();
    if (!suffix.isEmpty()) {
        const QDir dir(QStringLiteral(":/i18n"));
        for (const QString& f : dir.entryList({QLatin1Char('*') + suffix}, QDir::Files)) {
            auto t = std::make_unique<QTranslator>();
            // A catalogue that fails to load is dropped; the others still install.
            if (t->load(dir.filePath(f))) {
                QCoreApplication::installTranslator(t.get());
                translators_.push_back(std::move(t));
            }
        }
    }
    emit languageChanged(language);
}
