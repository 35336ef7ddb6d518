// The test browsers, Chromium or Firefox, launched so that nothing they do leaves 127.0.0.1: their
// own background traffic turned off, every connection that is not to 127.0.0.1 sent to a sink
// on 127.0.0.1 that refuses it and notes where it was going, and every request a page makes
// watched as well. A test fails on any of them (see `outside`).
import http from 'node:http';

import puppeteer from 'puppeteer-core';

// Chromium's switches that keep it from calling its vendor's hosts on its own.
const quietChromium = [
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-pings',
    '--disable-domain-reliability',
    '--disable-client-side-phishing-detection',
    '--disable-default-apps',
    '--disable-breakpad',
    '--disable-features=OptimizationHints,MediaRouter,Translate,AutofillServerCommunication,CertificateTransparencyComponentUpdater,InterestFeedContentSuggestions,NetworkTimeServiceQuerying',
    '--metrics-recording-only',
    '--no-default-browser-check',
    '--no-first-run',
    '--dns-prefetch-disable',
    // What still calls out with all of the above, the sign-in service and the updater of its
    // parts, is sent to the discard port of 127.0.0.1.
    '--gaia-url=http://127.0.0.1:9/',
    '--google-apis-url=http://127.0.0.1:9/',
    '--lso-url=http://127.0.0.1:9/',
    '--component-updater=url-source=http://127.0.0.1:9/',
];

// The same for Firefox, as preferences of its fresh profile.
const quietFirefox = {
    'app.update.enabled': false,
    'app.update.auto': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'browser.safebrowsing.downloads.enabled': false,
    'browser.safebrowsing.provider.mozilla.updateURL': '',
    'browser.search.update': false,
    'browser.ping-centre.telemetry': false,
    'browser.newtabpage.activity-stream.feeds.telemetry': false,
    'captivedetect.canonicalURL': '',
    'datareporting.healthreport.uploadEnabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'extensions.update.enabled': false,
    'extensions.getAddons.cache.enabled': false,
    'extensions.blocklist.enabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'network.http.speculative-parallel-limit': 0,
    'network.trr.mode': 5,
    'browser.aboutHomeSnippets.updateUrl': '',
    'messaging-system.rsexperimentloader.enabled': false,
    'services.settings.server': 'http://127.0.0.1:9/v1',
    'toolkit.telemetry.enabled': false,
    'toolkit.telemetry.server': '',
    'geo.provider.network.url': '',
};

const loopback = '127.0.0.1';

// The environment without the keys of the vendor's services.
function withoutKeys(environment) {
    return Object.fromEntries(Object.entries(environment).filter(([name]) => !name.startsWith('GOOGLE_')));
}

// A proxy on 127.0.0.1 that forwards nothing: each request or tunnel it is asked for is noted
// and refused. Loopback addresses go to their servers directly.
function sink(outside) {
    const server = http.createServer((request, response) => {
        outside.push(`the browser asked for ${request.url}`);
        response.writeHead(403).end();
    });
    server.on('connect', (request, socket) => {
        socket.on('error', () => {});  // the browser may drop it first
        outside.push(`the browser asked for a tunnel to ${request.url}`);
        socket.end('HTTP/1.1 403 Forbidden\r\n\r\n');
    });
    return new Promise((resolve) => {
        server.listen(0, loopback, () => resolve(server));
    });
}

// Requests of a page (and of its service worker, whose fetches the page sees) that leave
// 127.0.0.1; what stays inside the page (data:, blob:) is no request on the network.
export function watchRequests(page, outside) {
    page.on('request', (request) => {
        const address = new URL(request.url());
        if (['http:', 'https:', 'ws:', 'wss:', 'ftp:'].includes(address.protocol) &&
            address.hostname !== loopback) {
            outside.push(`the page asked for ${request.url()}`);
        }
    });
}

// Resolves to { browser, engine, outside, close() }: `outside` lists every request seen to leave
// 127.0.0.1 so far. `engine` is 'chrome' or 'firefox'.
export async function launch(engine) {
    const outside = [];
    const proxy = await sink(outside);
    const proxyPort = proxy.address().port;
    let browser;
    if (engine === 'firefox') {
        browser = await puppeteer.launch({
            browser: 'firefox',
            executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
            // Without it a release build takes its settings server from nowhere but itself.
            env: { ...process.env, MOZ_REMOTE_SETTINGS_DEVTOOLS: '1' },
            headless: true,
            extraPrefsFirefox: {
                ...quietFirefox,
                'network.proxy.type': 1,
                'network.proxy.http': loopback,
                'network.proxy.http_port': proxyPort,
                'network.proxy.ssl': loopback,
                'network.proxy.ssl_port': proxyPort,
                'network.proxy.share_proxy_settings': true,
                'network.proxy.no_proxies_on': loopback,
                'network.proxy.allow_hijacking_localhost': false,
                'media.volume_scale': '0.0',
            },
        });
    } else {
        browser = await puppeteer.launch({
            // Debian's /usr/bin/chromium gives the browser keys to its vendor's services, which
            // it then calls: the program itself runs without them.
            executablePath: process.env.CHROMIUM || '/usr/lib/chromium/chromium',
            env: withoutKeys(process.env),
            headless: true,
            // Chromium's sandbox will not start as root, and only there is it left out.
            args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--mute-audio',
                ...quietChromium,
                `--proxy-server=http://${loopback}:${proxyPort}`],
        });
    }
    return {
        browser,
        engine,
        outside,
        async close() {
            await browser.close();
            proxy.closeAllConnections();
            await new Promise((resolve) => proxy.close(resolve));
        },
    };
}
