#include "captions/caption_sets.h"

#include <algorithm>

namespace {

const QString EN_TITLE = QStringLiteral("Orlenta makes posting effortless");
const QString NL_TITLE = QStringLiteral("Orlenta maakt publiceren eenvoudig");
const QString DE_TITLE = QStringLiteral("Orlenta macht Posten kinderleicht");

const QString EN_CAPTION = QStringLiteral(
    "Plan ahead. Post with confidence. Grow your audience. Orlenta helps you plan and publish "
    "your social media posts in one place.");
const QString NL_CAPTION = QStringLiteral(
    "Plan slim. Post met gemak. Bereik meer mensen. Orlenta helpt je berichten voor sociale "
    "media te plannen en te publiceren.");
const QString DE_CAPTION = QStringLiteral(
    "Plane voraus. Poste entspannt. Gewinne Reichweite. Orlenta hilft dir, Beiträge für soziale "
    "Medien zu planen und zu veröffentlichen.");
const QString FR_CAPTION = QStringLiteral(
    "Organisez-vous. Publiez sereinement. Gagnez en visibilité. Orlenta vous aide à planifier "
    "vos publications sur les réseaux sociaux.");
const QString ES_CAPTION = QStringLiteral(
    "Organízate. Publica sin estrés. Gana visibilidad. Orlenta te ayuda a planificar y publicar "
    "tu contenido en redes sociales.");
const QString IT_CAPTION = QStringLiteral(
    "Organizzati. Pubblica senza stress. Fatti notare. Orlenta ti aiuta a pianificare e "
    "pubblicare i tuoi contenuti sui social.");
const QString PT_CAPTION = QStringLiteral(
    "Organize-se. Publique sem esforço. Ganhe visibilidade. Orlenta ajuda você a planejar e "
    "publicar seu conteúdo nas redes sociais.");

// The tags every set begins with.
const QString COMMON_TAGS =
    QStringLiteral("#Orlenta #SocialMedia #ContentCreator #ContentPlanning #Tavimo");

const QString EN_HASHTAGS = COMMON_TAGS + QStringLiteral(" #Marketing #SmallBusiness");
const QString NL_HASHTAGS = COMMON_TAGS + QStringLiteral(" #ondernemen");
const QString DE_HASHTAGS = COMMON_TAGS + QStringLiteral(" #Marketing");
const QString FR_HASHTAGS = COMMON_TAGS + QStringLiteral(" #réseauxsociaux");
const QString ES_HASHTAGS = COMMON_TAGS + QStringLiteral(" #marketingdigital");
const QString IT_HASHTAGS = COMMON_TAGS + QStringLiteral(" #socialmediaitalia");

} // namespace

const std::array<CaptionSet, 7> CAPTIONS{{
    {QStringLiteral("EN"), EN_TITLE, EN_CAPTION, EN_HASHTAGS},
    {QStringLiteral("NL"), NL_TITLE, NL_CAPTION, NL_HASHTAGS},
    {QStringLiteral("DE"), DE_TITLE, DE_CAPTION, DE_HASHTAGS},
    {QStringLiteral("FR"), EN_TITLE, FR_CAPTION, FR_HASHTAGS},
    {QStringLiteral("ES"), EN_TITLE, ES_CAPTION, ES_HASHTAGS},
    {QStringLiteral("IT"), EN_TITLE, IT_CAPTION, IT_HASHTAGS},
    {QStringLiteral("PT"), EN_TITLE, PT_CAPTION, ES_HASHTAGS},
}};

const CaptionSet *find_caption_set(const QString &code)
{
    const auto found = std::find_if(CAPTIONS.begin(),
                                    CAPTIONS.end(),
                                    [&code](const CaptionSet &set) { return set.code == code; });
    return found == CAPTIONS.end() ? nullptr : &*found;
}
