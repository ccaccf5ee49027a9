// The hint's words as a desktop notification, through libnotify (the
// freedesktop notification service on the session bus); when no service
// answers, in a small window of its own (QuadroDeAviso).

#include <libnotify/notify.h>

#include <iostream>

#include "Aviso.h"
#include "QuadroDeAviso.h"

namespace {

// Hands the words to the notification service; false, with its reason,
// when there is no session bus or no service on it.
bool notifica(const std::string& titulo, const std::string& texto, std::string& erro) {
    if (!notify_init(PACIENCIA_ID)) {
        erro = "libnotify could not start";
        return false;
    }
    NotifyNotification* aviso = notify_notification_new(titulo.c_str(), texto.c_str(), PACIENCIA_ID);
    GError* falha = nullptr;
    const bool mostrou = notify_notification_show(aviso, &falha);
    if (!mostrou) erro = falha ? falha->message : "the notification service refused it";
    if (falha) g_error_free(falha);
    g_object_unref(aviso);
    notify_uninit();
    return mostrou;
}

}  // namespace

void mostraAviso(const std::string& titulo, const std::string& texto, bool) {
    std::string erro;
    if (notifica(titulo, texto, erro)) return;
    std::cerr << "paciencia-dica: no desktop notification (" << erro << "); the hint is shown in a window\n";
    if (!mostraQuadro(titulo, texto, erro)) std::cerr << "paciencia-dica: " << erro << "\n";
}
