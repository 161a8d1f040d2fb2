#ifndef RVLLANGUAGE_H
#define RVLLANGUAGE_H

// The language this run of the program is in.
//
// Start-up makes the locale of the "Language" and "Country" settings the
// default locale and loads that locale's translations; both stay for the
// whole run. The language dialog writes the two settings at once, though the
// choice takes effect only at the next start, so until the restart the
// settings may name another language than the one the program shows. What
// belongs to the language of the texts on the screen (the completer lists,
// filed under their fields' translated captions; the notice that exists only
// in German) follows the default locale, never the settings.
//
// A process that never runs start-up (a test, a bench) is in the language of
// whatever default locale it set.

#include <QLocale>

class RVLLanguage
{
public:
    RVLLanguage() = delete;

    static QLocale::Language inForce();
};

#endif // RVLLANGUAGE_H
