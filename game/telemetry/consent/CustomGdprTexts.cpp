/*
 * Turns a language code into the wording of the consent panel or of the privacy button by scanning
 * two constant tables, with English as the fallback for both. The panel's sentence is kept in
 * pieces so that each language can place its own words around the two links, and Description joins
 * them into rich text. SystemLanguageCode cuts the locale environment down to the short form the
 * table keys use, so its result can go straight into ForSystemLanguage. There is no changing state
 * here, so the calls need no order.
 */
#include "game/telemetry/consent/CustomGdprTexts.h"

#include "engine/ui/text/RichText.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace TarvoStudio::TarvoLibs::GDPR {
namespace {

// Each row fills the struct in its declared order: header, accept, do-not-sell, then the five
// pieces of the sentence. Description adds no spaces, so those around a link belong to the pieces,
// as in " a " or " und ". Where the sentence ends with the privacy label, the full stop sits
// inside the label and the last piece is empty. The array size must follow the number of rows: too
// large a size would leave rows with an empty key, which an empty code would match.
const std::array<std::pair<std::string_view, CustomGdprTexts>, 10> kPanelTexts = {{
    {"cs", {"Zdravíme!", "PŘIJMOUT A POKRAČOVAT", "Neprodávat/sdílet/cílit na mé osobní údaje",
            "Kliknutím na tlačítko „Přijmout a pokračovat“ souhlasíte s tím, že jste si přečetli naše ",
            "Podmínky používání", " a ", "Osobní údaje", " a souhlasíte s nimi."}},
    {"fr", {"Bienvenue !", "ACCEPTER ET CONTINUER", "Ne pas vendre/partager/cibler mes informations personnelles",
            "En touchant Accepter et continuer, vous confirmez que vous avez lu et que vous acceptez nos ",
            "conditions d’utilisation", " et notre ", "politique de confidentialité.", ""}},
    {"de", {"Herzlich willkommen!", "AKZEPTIEREN UND FORTFAHREN", "Meine persönlichen Informationen nicht verkaufen/teilen/zielen",
            "Indem du auf „Akzeptieren und fortfahren“ tippst, bestätigst du, dass du unsere ", "Nutzungsbedingungen",
            " und ", "Datenschutzerklärung", " akzeptierst."}},
    {"id", {"Selamat datang!", "TERIMA DAN LANJUTKAN", "Jangan menjual/membagikan/menarget informasi pribadi saya",
            "Dengan menekan tombol Terima dan Lanjutkan, Anda mengonfirmasi bahwa Anda telah meninjau dan menerima ",
            "Syarat Penggunaan", " dan ", "Kebijakan Privasi.", ""}},
    {"it", {"Ti diamo il benvenuto!", "ACCETTA E CONTINUA", "Non vendere/condividere/mirare le mie informazioni personali",
            "Toccando Accetta e Continua, confermi di aver letto e accettato le nostre ", "Condizioni di Utilizzo", " e ",
            "Normativa sulla Privacy.", ""}},
    {"pl", {"Witaj!", "ZAAKCEPTUJ I KONTYNUUJ", "Nie sprzedawać/dzielić się/docierać do moich danych osobowych",
            "Naciskając przycisk Zaakceptuj i kontynuuj, potwierdzasz, że znasz i wyrażasz zgodę na nasze ",
            "Warunki użytkowania", " oraz ", "Politykę prywatności.", ""}},
    {"pt", {"Bem-vindo!", "ACEITAR E CONTINUAR", "Não vender/compartilhar/direcionar minhas informações pessoais",
            "Ao clicar em Aceitar e Continuar, você confirma que leu e aceitou nossos ", "Termos de Uso", " e ",
            "Política de Privacidade.", ""}},
    {"ru", {"Добро пожаловать!", "ПРИНЯТЬ И ПРОДОЛЖИТЬ", "Не продавать/разглашать/нацеливать мои личные данные",
            "Нажав принять и продолжить, вы подтверждаете что ознакомились и согласились с нашими ",
            "Условиями использования", " и ", "Политикой конфиденциальности.", ""}},
    {"es", {"¡Te damos la bienvenida!", "ACEPTAR Y CONTINUAR", "No vender/compartir/dirigir mi información personal",
            "Al tocar Aceptar y continuar, confirmas que leíste y aceptaste nuestros ", "Términos de uso", " y nuestra ",
            "Política de privacidad.", ""}},
    {"vi", {"Xin chào!", "CHẤP NHẬN VÀ TIẾP TỤC", "Không bán/chia sẻ/nhắm mục tiêu thông tin cá nhân của tôi",
            "Bằng cách nhấn vào Chấp nhận và Tiếp tục, bạn xác nhận rằng mình đã xem và chấp nhận ", "Điều khoản Sử dụng",
            " và ", "Chính sách Bảo mật", " của chúng tôi."}},
}};

// English has no row in the table: "en" gets here like any unmatched code.
const CustomGdprTexts kEnglish{"Welcome!", "ACCEPT AND CONTINUE", "Do not sell/share/target my personal information",
                               "By tapping Accept and Continue, you are confirming that you reviewed and accepted our ",
                               "Terms of Use", " and ", "Privacy Policy", ""};

// This list covers other languages than the panel's table: "ja" is only here, while "vi" is only
// there, so a Vietnamese player gets the English button label.
const std::array<std::pair<std::string_view, std::string_view>, 29> kButtonLabels = {{
    {"af", "Privaatheid instellings"},
    {"az", "Məxfilik Parametrləri"},
    {"bg", "Настройки за поверителност"},
    {"cs", "Nastavení soukromí"},
    {"da", "Indstillinger for beskyttelse af personlige oplysninger"},
    {"de", "Datenschutzeinstellungen"},
    {"el", "Ρυθμίσεις απορρήτου"},
    {"es", "Configuración de privacidad"},
    {"fi", "Yksityisyysasetukset"},
    {"fr", "Paramètres de confidentialité"},
    {"hr", "Postavke privatnosti"},
    {"hu", "Adatvédelmi beállítás"},
    {"id", "Pengaturan Privasi"},
    {"it", "Impostazioni sulla privacy"},
    {"ja", "プライバシー設定"},
    {"kk", "Құпиялық параметрлері"},
    {"lt", "Privatumo nustatymai"},
    {"nl", "Privacy-instellingen"},
    {"no", "Personverninnstillinger"},
    {"pl", "Ustawienia prywatności"},
    {"pt", "Configurações de privacidade"},
    {"ro", "Setări de confidențialitate"},
    {"ru", "Настройки конфиденциальности"},
    {"sk", "Nastavenia ochrany osobných údajov"},
    {"sl", "Nastavitve zasebnosti"},
    {"sq", "Cilësimet e privatësisë"},
    {"sv", "Sekretessinställningar"},
    {"tr", "Gizlilik Ayarları"},
    {"uk", "Налаштування конфіденційності"},
}};

// Only the label is escaped, and before it is wrapped; escaping the finished string would turn the
// link and color tags themselves into visible text. The address goes between the quotes unchanged,
// so it must not contain a quote.
std::string Link(const std::string& url, std::string_view label) {
    return "<link=\"" + url + "\"><color=#E54C5D>" + Engine::RichText::Escape(std::string(label)) + "</color></link>";
}

}  // namespace

// The match is exact and case-sensitive: "pt" finds its row, while "pt_BR" or "PT" falls through
// to English. The result refers to a constant that lives as long as the program, so callers may
// keep the reference.
const CustomGdprTexts& CustomGdprTexts::ForSystemLanguage(std::string_view code) {
    for (const auto& [language, texts] : kPanelTexts) {
        if (language == code) return texts;
    }
    return kEnglish;
}

std::string CustomGdprTexts::Description(const std::string& termsUrl, const std::string& privacyUrl) const {
    using Engine::RichText::Escape;
    // The order of the joined parts is fixed, so a translation can only vary the words around the
    // links; the terms link comes before the privacy link in every language.
    return Escape(std::string(beforeTerms)) + Link(termsUrl, termsLabel) + Escape(std::string(between)) +
           Link(privacyUrl, privacyLabel) + Escape(std::string(after));
}

// The returned view points at a string literal, so it stays valid after the passed code is gone.
std::string_view PrivacySettingsLabel(std::string_view languageCode) {
    for (const auto& [code, label] : kButtonLabels) {
        if (code == languageCode) return label;
    }
    return "Privacy Settings";
}

std::string SystemLanguageCode() {
    // The order is the usual locale precedence: LC_ALL overrides LC_MESSAGES, which overrides
    // LANG. The first one with a value decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, so the search goes on to the next
        // name.
        if (!value || !*value) continue;
        std::string_view locale(value);
        // These locales name no language. Without this test "C.UTF-8" would be cut to the code
        // "C".
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
        // Cuts at the first separator: "pt_BR.UTF-8" becomes "pt". With no separator the search
        // gives npos and substr keeps the whole text, so "fr" stays "fr".
        return std::string(locale.substr(0, locale.find_first_of("_.@-")));
    }
    return "en";
}

}  // namespace TarvoStudio::TarvoLibs::GDPR
