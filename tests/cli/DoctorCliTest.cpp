#include "CliFixture.h"

#include <QLocale>
#include <QRegularExpression>

#include <testkit/Certificates.h>
#include <testkit/RawServer.h>

using namespace testkit;
using namespace std::chrono_literals;

class Doctor : public CliFixture
{
protected:
    static RawServer::Options tls(TlsOptions::Signer signer, char const* names = "IP:127.0.0.1")
    {
        return {true, {}, {signer, names}};
    }

    static RawServer::Options valid(std::chrono::hours from, std::chrono::hours until)
    {
        return {true, {}, {TlsOptions::Signer::Authority, "IP:127.0.0.1", from, until}};
    }

    static RawServer::Script always(Action const& action)
    {
        return [action](RawRequest const&) { return action; };
    }

    static QJsonObject check(QJsonDocument const& report, QString const& name)
    {
        for (QJsonValue const entry : report["Checks"].toArray())
        {
            if (entry["Name"] == name)
            {
                return entry.toObject();
            }
        }
        return {};
    }
};

TEST_F(Doctor, TellsWhatIsWrongAndWhatToDoFirst)
{
    constexpr auto html = "<html>Welcome to our network</html>";
    auto const late =
        QLocale::c().toString(QDateTime::currentDateTimeUtc().addSecs(-3630), "ddd, dd MMM yyyy hh:mm:ss 'GMT'");
    RawServer const silent(always(stall()));
    RawServer const portal(always(reply(200, html, {{"Content-Type", "text/html"}})));
    RawServer const moved(always(reply(302, "", {{"Location", "https://portal.invalid/login?token=t0ken-s3cret"}})));
    RawServer const gateway(always(reply(502, html, {{"Content-Type", "text/html"}})));
    RawServer const slowClock(always(reply(200, "{}", {{"Date", late.toLatin1()}})));
    RawServer const other(
        [](RawRequest const& request)
        { return request.target == "/Settings" ? reply(200) : reply(403, R"([{"Code":"4031","Message":"No."}])"); });
    RawServer const proxy(
        [](RawRequest const& request)
        {
            auto const host = QUrl::fromEncoded(request.target).host();
            return reply(request.method == "CONNECT" ? 403 : host == "down.invalid" ? 503 : 200);
        });
    RawServer const expired({}, valid(-48h, -1h));
    RawServer const early({}, valid(1h, 24h));
    RawServer const endsSoon({}, valid(-1h, 24h));
    RawServer const good({}, valid(-1h, 24h * 30));
    RawServer const selfSigned({}, tls(TlsOptions::Signer::Itself));
    RawServer const stranger({}, tls(TlsOptions::Signer::Stranger));
    RawServer const otherName({}, tls(TlsOptions::Signer::Authority, "DNS:other.example"));
    auto const closed = std::make_unique<RawServer>()->url().toString();
    auto const kelo = environment.value("KELO_API_URL");

    environment.insert("KELO_CA_FILE", file("authority.pem", TestAuthority::instance().pem()));
    environment.insert("KELO_PROXY_AUTO_DISCOVERY", "1");
    environment.insert("all_proxy", proxy.url().toString().replace("http://", "http://pu:pr0xy-s3cret@"));
    environment.insert("no_proxy", ".direct.invalid");
    auto const noPem = file("no.pem", "no certificate");
    struct Row
    {
        QString url;
        QStringList more;
        int exitCode;
        char const* first; ///< the check whose advice comes first; empty: all is well
        char const* says;
    };
    std::vector<Row> const rows = {
        {kelo, {}, 0, "", "INST-1001"},
        {kelo, {}, 0, "", " of the service's"},
        {good.url().toString(), {}, 0, "", "days left"},
        {"http://kelo.invalid", {}, 0, "address", "can be read on the way"},
        {endsSoon.url().toString(), {}, 0, "TLS", "must renew"},
        {slowClock.url().toString(), {}, 0, "clock", "60 minutes ahead"},
        {kelo, {"--user", "dr-s3cret", "--password", "wr0ng-s3cret"}, 1, "credentials", "capitals"},
        {kelo, {"--installation", "INST-404"}, 1, "installation", "knows no installation INST-404"},
        {other.url().toString(), {}, 1, "installation", "has no access"},
        {"", {}, 2, "address", "KELO_API_URL"},
        {"ftp://127.0.0.1", {}, 2, "address", "https://"},
        {"https://u:hidden-s3cret@127.0.0.1", {}, 2, "address", "KELO_PASSWORD"},
        {kelo, {"--ca-file", noPem}, 2, "settings", "no.pem holds no certificate"},
        {kelo, {"--installation", "../x"}, 2, "settings", "../x"},
        {kelo, {"--user", ""}, 2, "credentials", "none is given"},
        {"https://kelo.direct.invalid", {}, 3, "name look-up", "spelt"},
        {closed, {}, 3, "connection", "refuse"},
        {"https://kelo.invalid", {}, 3, "connection", "makes no connection to kelo.invalid: HTTP status 403"},
        {QString(kelo).replace("http:", "https:"), {}, 3, "TLS", "does not speak TLS"},
        {expired.url().toString(), {}, 3, "TLS", "has expired"},
        {early.url().toString(), {}, 3, "TLS", "not yet valid"},
        {selfSigned.url().toString(), {}, 3, "TLS", "is self-signed"},
        {stranger.url().toString(), {}, 3, "TLS", "by its name an inspecting proxy"},
        {otherName.url().toString(), {}, 3, "TLS", "not made out to 127.0.0.1: issued by"},
        {kelo + "/api/v9", {}, 3, "HTTP", "\"/api/v9\""},
        {good.url().toString().replace("https:", "http:"), {}, 3, "HTTP", "speaks TLS at this port"},
        {silent.url().toString(), {"--timeout", "2"}, 3, "HTTP", "within 2000 ms"},
        {portal.url().toString(), {}, 3, "HTTP", "a web page answers"},
        {moved.url().toString(), {}, 3, "HTTP", "sends on to https://portal.invalid"},
        {gateway.url().toString(), {}, 3, "HTTP", "a proxy or gateway before the service"},
        {"http://down.invalid", {}, 3, "HTTP", "whoever runs the proxy"},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.url.toStdString() + ' ' + row.more.join(' ').toStdString());
        auto const run = CliFixture::kelo(QStringList{"doctor", "--json", "--url", row.url} + row.more);
        auto const report = run.json();
        EXPECT_EQ(run.exitCode, row.exitCode) << run;
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(report["First"], row.first) << run;
        EXPECT_EQ(report["Checks"].toArray().size(), 12);
        auto const first = check(report, row.first);
        EXPECT_TRUE(report["Summary"].toString().contains(first["Advice"].toString())) << run;
        auto const where = first.isEmpty() ? run.output : QJsonDocument(first).toJson();
        EXPECT_TRUE(where.contains(QByteArray(row.says).replace('"', "\\\""))) << run;
        // One thing is wrong, and what needs it is not tried.
        EXPECT_EQ(run.output.count(R"("Result": "failed")"), row.exitCode == 0 ? 0 : 2) << run;
        EXPECT_FALSE(run.output.contains("s3cret")) << run;
    }
    for (QJsonValue const request : journal())
    {
        EXPECT_EQ(request["Method"], "GET");
    }
}

TEST_F(Doctor, PeopleGetALineForEachCheckAndOneForAll)
{
    environment.remove("KELO_INSTALLATION");
    auto const run = kelo({"doctor"});
    EXPECT_EQ(run.exitCode, 2) << run;
    EXPECT_EQ(run.errors, "");
    auto const lines = QString::fromUtf8(run.output).split('\n');
    EXPECT_EQ(lines.filter(QRegularExpression("^(ok|failed|not tried) +[A-Za-z -]+: ")).size(), 12) << run;
    EXPECT_EQ(lines.filter("failed     installation: none given").size(), 1) << run;
    EXPECT_TRUE(lines.value(lines.size() - 2).startsWith("The service cannot be used (installation failed).")) << run;

    service.stop();
    auto const report = kelo({"doctor", "--json"}).json();
    EXPECT_EQ(check(report, "TLS")["Result"], "not tried");
    EXPECT_EQ(check(report, "clock")["Found"], "connection failed");
}
