// Made by tools/earlier-reports from the repository's history; run it again rather than
// editing this file.
#include "report/engine/DeliveredReports.h"

// Holds the table of delivered templates, built at the first call and handed out by reference, so
// that callers share one copy that lasts until the program ends. isEarlierVersion walks it: it
// decodes the file name from UTF-8, which "Tätigkeitsnachweis.krpt" needs, and compares hashes
// letter by letter. The hash of today's bytes stands apart from the earlier ones, so a copy that
// is up to date is not taken for an old one. A hash counts under its own file name alone: bytes
// hashing to "6cdc7037..." are an earlier "Berichtssprache.krpt" but no earlier "Rechnung.krpt".
const std::vector<DeliveredReports::Template>& DeliveredReports::list() {
    static const std::vector<Template> templates = {
        {"Angebot.krpt",
         "c474417440df1a0e2f4e9d58f4c394cbdd32e035e2be9f8ba6329f4a1e053bec",
         {
             "09703772e5c7eebd374de40998a68ae46a549401c53349159c9390f3d2fa1ebd",
             "6ac93ed79e17f32ca39557b5536bcd2cd55ea7299bd82e0ad79f61d8683ca93f",
             "baa17291dac254511dbd4cd6d163e79c5c489875eec2bc9bb29392b41eb73240",
         }},
        {"Berichtssprache.krpt",
         "d74fd4a50c11047e61f0aa844171a6b900c07422b9750f48d101ec3e5d81d3a1",
         {
             "6cdc70371f8d9e813e359a718e2f001b37ed276c390978f2f39c517fb3f84f8b",
             "7fe40181378a1d4b4cf489d92123c1fbc864d67f9abbe4b8f45a4ba33c25bca2",
         }},
        {"Rechnung.krpt",
         "9f0c010f4e36815ca048f2f9bef0b3fb4197492524ae82917201087a11738f73",
         {
             "11c3bb3d931aac60de8d0595ce2151e160054f0ac7b719fcb603826c4ed3d4fa",
             "60e6778a6135cf8e3bba5ee167945863d432ea747fed6e5eedf922c2315f9d01",
             "7cfb685553be9d1e9f87fc29abf38c78bedfa559ce4cf38cde31031d7197085e",
             "c06e6c5bcb093f9bb275cbff09f1851265ac94e60717adf60ce251eeb380a7b9",
         }},
        {"Tätigkeitsnachweis.krpt",
         "d68056e9aad2949072f4ef620c90473f434b63cbc0bfbe656fb32153c02de82e",
         {
             "5ea507d7994f8e9b3fcc066b15bd3a350d0ece8c9ef3d58043fcea66e37ebfb2",
             "c6a93e0ea2ee5e108e8d97ce0b8f35e587dd7da5b98ebafb1160e3cedb6d0e26",
             "cfdbf4c95ab2590a79f8df9195835d3df8882d624eff9d1c37ab925d53876e12",
             "ed66f00f4dd35e3364e999abefd74044a4c8ac1112b0ccc220e978121e27aee4",
         }},
    };
    return templates;
}
