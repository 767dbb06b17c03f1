/*
 * Reads the site from the environment at each call and derives the product page from it.
 */
#include "app/MakerWebSite.h"

QUrl MakerWebSite() {
    const QUrl site(qEnvironmentVariable("KVHT_WEB_SITE"));
    return site.isValid() ? site : QUrl();
}

QUrl MakerProductPage() {
    const QUrl site = MakerWebSite();
    if (site.isEmpty())
        return {};
    // Without the closing slash, resolving would replace the last segment: "/de" would give
    // "/kv-horatally/", not "/de/kv-horatally/".
    QUrl folder = site;
    if (!folder.path().endsWith(QLatin1Char('/')))
        folder.setPath(folder.path() + QLatin1Char('/'));
    return folder.resolved(QUrl(QStringLiteral("kv-horatally/")));
}
