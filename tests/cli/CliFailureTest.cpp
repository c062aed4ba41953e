#include "CliFixture.h"

#include "tests/support/SecretForms.h"

class CliFailure : public CliFixture
{
};

TEST_F(CliFailure, ExitCodeTellsTheServicesErrorsFromALostService)
{
    struct Row
    {
        char const* kind;
        int status;
        int exitCode;
        char const* message;
    };
    constexpr Row rows[] = {
        {"status", 500, 1, "kelo: (5000) The service was told to fail here\n"},
        {"drop", 0, 3, "kelo: No answer from http://127.0.0.1:"},
        {"html", 502, 3, "answered with HTTP status 502 and no message of the KELO service; is the URL right?\n"},
        {"html", 200, 3, "answered with something that the KELO service does not send; is the URL right?\n"},
        {"wrongType", 0, 3, "answered with something that the KELO service does not send"},
        {"emptyBody", 0, 3, "answered with something that the KELO service does not send"}};
    for (auto const& row : rows)
    {
        for (auto const* command : {"list", "refresh"})
        {
            SCOPED_TRACE(std::string(row.kind) + ' ' + command);
            auto const status = row.status == 0 ? QJsonObject() : QJsonObject{{"Status", row.status}};
            fault(merged({{"Operation", "getRequests"}, {"Kind", row.kind}}, status));
            auto const run = kelo({"requests", command});
            EXPECT_EQ(run.exitCode, row.exitCode) << run;
            EXPECT_EQ(run.output, "");
            EXPECT_TRUE(run.errors.startsWith("kelo: ") && run.errors.contains(row.message)) << run;
            EXPECT_EQ(run.errors.count('\n'), 1) << run;
        }
    }
    fault({{"Operation", "getRequests"}, {"Kind", "status"}, {"Status", 500}});
    auto const error = QJsonDocument::fromJson(kelo({"requests", "list", "--json"}).errors)["error"];
    auto const* const message = "(5000) The service was told to fail here";
    EXPECT_EQ(error, QJsonValue(QJsonObject{{"code", 5000}, {"httpStatus", 500}, {"message", message}}));
    // The results of these operations do not tell that they failed.
    for (auto const& command :
         {QStringList{"keys", "--with-secrets"}, QStringList{"catalog"}, QStringList{"shells", "list", "ORD-000001"},
          QStringList{"call", "getTempShellFile", "SH-1"}})
    {
        fault({{"Operation", "*"}, {"Kind", "status"}, {"Status", 500}});
        auto const run = kelo(command);
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_EQ(run.errors, rows[0].message);
    }
    auto const unknown = kelo({"requests", "unlock", "REQ-404"});
    EXPECT_EQ(unknown.exitCode, 1) << unknown;
    EXPECT_TRUE(unknown.errors.startsWith("kelo: (")) << unknown;
    EXPECT_EQ(kelo({"requests", "show", "REQ-404"}).exitCode, 1);
    EXPECT_EQ(kelo({"requests", "url", firstOfType(0)}).exitCode, 1);

    service.stop();
    auto const gone = kelo({"connections", "list"});
    EXPECT_EQ(gone.exitCode, 3) << gone;
    EXPECT_TRUE(gone.errors.startsWith("kelo: No answer from ")) << gone;
}

TEST_F(CliFailure, BadInputIsNamedAndSendsNothing)
{
    auto const notJson = file("known.json", "no JSON");
    auto const foreign = file("foreign.json", R"({"Installation": "INST-2002", "Requests": []})");
    QStringList const create{"requests", "create", "--type", "LabDesign"};
    expectBadInput(
        {{{"requsts"}, "command \"requsts\": did you mean requests?"},
         {{"requests", "lst"}, "\"requests lst\": did you mean list?"},
         {{"partners", "acounts"}, "acounts"},
         {{"help", "requests", "shwo"}, "\"requests shwo\": did you mean show?"},
         {{"requests", "list", "--josn=hidden"}, "option \"--josn\": did you mean --json?"},
         {{"requests", "list", "--wrong"}, "\"--wrong\"; see kelo requests list --help."},
         {{"requests", "list", "-phidden"}, "\"-p\""},
         {{"call", "getUserForLicense"}, "did you mean getUsersForLicense?"},
         {{"call", "getOrderState"}, "did you mean getOrderStatus?"},
         {{"completion", "csh"}, "bash, zsh, fish"},
         {{"requests", "list", "--timeout", "0"}, "0.1 to 3600"},
         {{"requests", "show"}, "REQUEST"},
         {{"requests", "show", ""}, "request id is empty"},
         {{"requests", "show", "../REQ-1"}, "\"../REQ-1\""},
         {{"requests", "list", "--type", "Referal"}, "\"Referal\""},
         {{"requests", "list", "--type", "8"}, "\"8\""},
         {{"requests", "status", "REQ-1", "done"}, "\"done\" is no number: the service has no words"},
         {{"orders", "watch", "ORD-1", "--until", "shipped"}, "\"shipped\" is no number"},
         {{"requests", "find"}, "--key or --order"},
         {{"requests", "list", "--url", "http://[::1"}, "malformed"},
         {{"requests", "list", "--url", ""}, "--url"},
         {{"requests", "list", "--url", "ftp://127.0.0.1/"}, "http:// or https://"},
         {{"requests", "list", "--url", "http:///x"}, "host"},
         {{"requests", "list", "--url", "http://u:hidden@127.0.0.1/"}, "--user and KELO_PASSWORD"},
         {{"requests", "list", "--url", "http://u:hidden@127.0.0.1:99999/"}, "--user and KELO_PASSWORD"},
         {{"requests", "list", "--installation", ""}, "installation is empty"},
         {{"requests", "list", "--trace", folder.filePath("no/trace.har")}, "no/trace.har"},
         {{"requests", "list", "--ca-file", folder.filePath("none.pem")}, "none.pem"},
         {{"requests", "refresh", "--known", notJson}, "known.json"},
         {{"requests", "refresh", "--known", foreign}, "INST-2002"},
         {create + QStringList{"--due", "31.12.2026"}, "\"31.12.2026\""},
         {create + QStringList{"--due", "2026-02-30"}, "\"2026-02-30\""},
         {create + QStringList{"--file", folder.filePath("missing.stl")}, "missing.stl"},
         {create + QStringList{"--file", folder.path()}, "must be a file"},
         {create + QStringList{"--chunk-size", "0"}, "chunk size"},
         {create + QStringList{"--implant", "IC-1:11"}, "--implant"},
         {{"requests", "create", "--type", "Restoration", "--metadata", "x"}, "--metadata"},
         {{"connections", "set-status", "CON-101", "Gone"}, "\"Gone\""},
         {{"requests", "refresh", "--known", folder.filePath("no/known.json")}, "No such file or directory"},
         {{"connections", "start", "--token", ""}, "token"}});
    environment.insert("KELO_COLLABORATION_VERSION", "abc");
    expectBadInput({{{"connections", "list"}, "KELO_COLLABORATION_VERSION \"abc\""}});
    EXPECT_EQ(contentOf(notJson), "no JSON");
}

TEST_F(CliFailure, CertificateIsTrustedOnlyWhenItsFileIsNamed)
{
    auto const certificate = folder.filePath("kelo.pem");
    simulator::SimulatorOptions options;
    options.tls = true;
    options.certificateFile = certificate;
    simulator::Simulator secure(options);
    auto const url = secure.start();
    environment.insert("KELO_API_URL", url);
    environment.insert("KELO_STATS_URL", url + "/stats");
    for (auto const& command :
         {QStringList{"connections", "list"}, QStringList{"stats", "upload", certificate, "--id", "Daily"}})
    {
        environment.remove("KELO_CA_FILE");
        auto const refused = kelo(command);
        EXPECT_EQ(refused.exitCode, 3) << refused;
        EXPECT_TRUE(refused.errors.contains("The certificate of 127.0.0.1 is not trusted: it is self-signed.\n"))
            << refused;
        auto const trusting = kelo(command + QStringList{"--ca-file", certificate});
        EXPECT_EQ(trusting.exitCode, 0) << trusting;
        environment.insert("KELO_CA_FILE", certificate);
        EXPECT_EQ(kelo(command).exitCode, 0);
    }
}

TEST_F(CliFailure, SecretsAppearNowhere)
{
    auto const trace = folder.filePath("trace.har");
    struct Row
    {
        QStringList arguments;
        QString password;
        int exitCode;
        int exchanges;
    };
    std::vector<Row> const rows = {
        {{"requests", "show", firstOfType(4)}, "kelo", 0, 2},
        {{"requests", "list"}, u"%\u00f6 \"\u2602:/wr0ng-s3cret?&=+"_qs, 1, 1},
        {{"requests", "list", "--url", QString("https://127.0.0.1:%1").arg(port)}, "wr0ng-s3cret", 3, 1},
        {{"requests", "list", "--wrong=wr0ng-s3cret"}, "wr0ng-s3cret", 2, 0},
        {{"requests", "list", "--passwd", "wr0ng-s3cret"}, "wr0ng-s3cret", 2, 0}};
    for (auto const& row : rows)
    {
        QFile::remove(trace);
        environment.insert("KELO_PASSWORD", row.password);
        auto const run = kelo(row.arguments + QStringList{"--trace", trace});
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        EXPECT_EQ(run.exitCode, row.exitCode) << run;
        auto const har = contentOf(trace);
        auto const entries = QJsonDocument::fromJson(har)["log"]["entries"].toArray();
        EXPECT_EQ(entries.size(), row.exchanges) << har.toStdString();
        auto const shown = run.output + run.errors + har;
        EXPECT_FALSE(shown.contains(("kelo:" + row.password).toUtf8().toBase64())) << shown.toStdString();
        EXPECT_FALSE(test::tells(shown, "wr0ng-s3cret")) << shown.toStdString();
        if (row.exchanges > 0)
        {
            EXPECT_EQ(QJsonDocument::fromJson(har)["log"]["version"], "1.2");
            EXPECT_EQ(entries.at(0)["request"]["method"], "POST");
            EXPECT_EQ(entries.at(0)["response"]["status"], row.exitCode == 0 ? 200 : row.exitCode == 1 ? 401 : 0);
            EXPECT_FALSE(entries.at(0)["request"]["postData"]["text"].toString().isEmpty());
            EXPECT_FALSE(
                QFile::permissions(trace) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)); // patients' data
        }
    }
    environment.insert("KELO_PASSWORD", "wr0ng-s3cret");
    auto const refused = kelo({"requests", "list"});
    EXPECT_TRUE(refused.errors.contains("does not accept the user name or the password: (")) << refused;
    environment.remove("KELO_USERNAME");
    auto const anonymous = kelo({"requests", "list"});
    EXPECT_EQ(anonymous.exitCode, 1) << anonymous;
    EXPECT_TRUE(anonymous.errors.contains("asks for a user name")) << anonymous;
}
