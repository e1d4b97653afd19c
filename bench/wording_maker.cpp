#include "bench/wording_maker.h"

#include "bench/windows_1252.h"

#include <initializer_list>

namespace bench {

namespace {

std::vector<std::string> in_windows_1252(std::initializer_list<std::string_view> words)
{
    std::vector<std::string> converted;
    for (const auto word : words)
        converted.push_back(windows_1252_of(word));
    return converted;
}

// Written out rather than as text += " " + word, which the compiler's
// overlap warning misreads at full optimisation.
void add_word(std::string& text, std::string_view word)
{
    text += ' ';
    text += word;
}

}

WordingMaker::WordingMaker()
{
    m_words.nouns = in_windows_1252({ "Paramètres", "Aperçu", "Fichier", "Dossier", "Fenêtre",
        "Élément", "Sélection", "Impression", "Réglages", "Propriétés", "Préférences", "Sécurité",
        "Mise à jour", "Bibliothèque", "Répertoire", "Sauvegarde", "Connexion", "Données",
        "Mot de passe", "Écran", "Clé", "Tâche", "Étape", "Caractère", "Catégorie", "Historique",
        "Barre d'outils", "Périphérique", "Modèle", "Entrée", "Sortie", "Option", "Résultat",
        "Référence", "Coût", "Qualité", "Durée", "Début", "Aide", "Zone de saisie" });
    m_words.adjectives = in_windows_1252({ "avancés", "généraux", "récent", "sélectionné",
        "précédent", "suivant", "par défaut", "personnalisé", "sécurisé", "désactivé", "activé",
        "complète", "partielle", "d'origine", "à distance", "en cours", "système", "de l'utilisateur",
        "d'affichage", "d'impression", "réseau", "local", "(1/2)", "(2/2)", "…", ":" });
    m_words.openers = in_windows_1252({ "Impossible de ", "Voulez-vous vraiment ",
        "Êtes-vous sûr de vouloir ", "Cliquez ici pour ", "Veuillez ", "Il est conseillé de ",
        "Le programme va ", "Appuyez sur Entrée pour ", "Ne pas ", "Après l'installation, il faut ",
        "L'assistant vous aide à ", "Vous n'avez pas le droit de ", "Choisissez l'option pour ",
        "Pensez à ", "Ce bouton permet d'", "Le système n'a pas pu ", "Il n'est pas nécessaire de ",
        "N'oubliez pas de ", "Cette commande sert à ", "On ne peut pas " });
    m_words.verbs = in_windows_1252({ "ouvrir", "enregistrer", "supprimer", "créer", "modifier",
        "sélectionner", "télécharger", "générer", "vérifier", "récupérer", "déplacer", "copier",
        "réinitialiser", "afficher", "imprimer", "fermer", "mettre à jour", "désactiver", "activer",
        "exécuter", "protéger", "déverrouiller", "insérer", "renommer", "compléter" });
    m_words.objects = in_windows_1252({ "le fichier", "l'élément sélectionné", "la fenêtre",
        "les paramètres", "l'aperçu avant impression", "le répertoire", "la bibliothèque",
        "l'historique", "le mot de passe", "les données", "la clé d'activation", "le modèle",
        "l'écran d'accueil", "la barre d'outils", "le périphérique", "les propriétés",
        "l'étape suivante", "le caractère spécial", "la sauvegarde", "l'utilisateur", "l'œuvre",
        "le coût total en €", "la référence « principale »", "l'entrée d'aujourd'hui" });
    m_words.complements = in_windows_1252({ "avant de continuer", "dans le dossier courant",
        "sans enregistrer les modifications", "à l'aide du menu Outils", "pour la première fois",
        "après la mise à jour", "depuis l'écran précédent", "en arrière-plan",
        "jusqu'à la fin de l'opération", "selon vos préférences", "qu'il s'agisse d'un réseau local ou non",
        "dès que possible", "à partir de la version précédente", "sur ce poste de travail",
        "lorsqu'aucun fichier n'est ouvert", "même si l'accès est refusé", "à côté de la zone d'état",
        "grâce à l'outil de contrôle", "chaque fois qu'un élément change" });
    m_words.endings = in_windows_1252({ ".", " ?", " !", "…", " :", "", "." });
    m_words.target_words = in_windows_1252({ "configuración", "archivo", "carpeta", "ventana",
        "está", "año", "años", "señal", "contraseña", "también", "después", "según", "acción",
        "guardar", "abrir", "eliminar", "elemento", "seleccionado", "ésta", "último", "página",
        "búsqueda", "el", "la", "los", "las", "de", "del", "en", "para", "con", "sin", "que", "una",
        "un", "por", "mañana", "información", "opción", "pestaña", "menú", "versión", "sesión",
        "dirección", "número", "teléfono", "aquí", "más", "sí", "qué", "cómo", "dónde", "nueva",
        "actualización", "impresión", "vista", "previa", "usuario", "datos", "cambios", "paso" });
    m_words.target_endings = in_windows_1252({ ".", "?", "!", "…", ":", "", "." });
}

std::string WordingMaker::label(SeededRandom& random) const
{
    auto text = random.pick(m_words.nouns);
    if (random.chance(7000))
        add_word(text, random.pick(m_words.adjectives));
    if (random.chance(2000))
        add_word(text, std::to_string(random.below(100)));
    return text;
}

std::string WordingMaker::sentence(SeededRandom& random) const
{
    auto text = random.pick(m_words.openers) + random.pick(m_words.verbs);
    add_word(text, random.pick(m_words.objects));
    if (random.chance(7000))
        add_word(text, random.pick(m_words.complements));
    if (random.chance(3000))
        add_word(text, random.pick(m_words.complements));
    return text + random.pick(m_words.endings);
}

std::string WordingMaker::wording(SeededRandom& random) const
{
    // Three in ten labels, half messages, the rest help paragraphs of two
    // or three sentences.
    const auto kind = random.below(10);
    if (kind < 3)
        return label(random);
    if (kind < 8)
        return sentence(random);
    auto text = sentence(random);
    for (auto more = 1 + random.below(2); more > 0; --more)
        add_word(text, sentence(random));
    return text;
}

std::string WordingMaker::translation(std::string_view wording, std::uint64_t salt) const
{
    SeededRandom random(seed_of(wording, salt));
    // Spanish runs a little longer than French.
    const auto wanted = wording.size() + wording.size() / 10;
    std::string text = random.pick(m_words.target_words);
    text[0] = static_cast<char>(text[0] >= 'a' && text[0] <= 'z' ? text[0] - 'a' + 'A' : text[0]);
    while (text.size() < wanted)
        add_word(text, random.pick(m_words.target_words));
    return text + random.pick(m_words.target_endings);
}

const std::string& WordingMaker::target_word(SeededRandom& random) const
{
    return random.pick(m_words.target_words);
}

}
