#!/usr/bin/perl
# Outside reference for the briefing's weather paragraphs: decodes each
# report line of standard input with Geo::METAR and prints, one line per
# report, the station, the wind direction and speed (kt), the gust (kt, 0
# without), the visibility (statute miles, -1 when not given in miles), the
# temperature and dewpoint (deg C), the altimeter setting (inHg), whether
# the visibility is a lower bound (1, "P6SM") or not (0), the weather in
# words ("light_rain", "-" without), and the first cloud layer ("broken:3000",
# "clear" for a clear sky, "-" when none is decoded).
use strict;
use warnings;
use Geo::METAR;

while (my $line = <STDIN>) {
    chomp $line;
    $line =~ s/\r$//;
    next if length($line) < 11;
    my $m = Geo::METAR->new;
    $m->metar($line);
    my $vis = -1;
    my $more = 0;
    my $v = $m->{VISIBILITY} // '';
    if ($v =~ /^(?:Less than )?(?:(\d+) )?(\d+)\/(\d+) statute miles/) {
        $vis = ($1 // 0) + $2 / $3;
    } elsif ($v =~ /^(?:Less than )?([\d.]+) statute miles/) {
        $vis = $1;
    } elsif ($v =~ /^P(\d+) statute miles/) {
        ($vis, $more) = ($1, 1);
    }
    my $wx = join('_', map { s/ /_/gr } @{$m->{WEATHER} // []}) || '-';
    my $sky = '-';
    my $layer = ($m->{SKY} // [])->[0] // '';
    if ($layer =~ /^Sky Clear/) {
        $sky = 'clear';
    } elsif ($layer =~ /^(Few|Scattered|Broken|Solid Overcast|Overcast)\b.* at (\d+)ft/) {
        my %kind = (Few => 'scattered', Scattered => 'scattered', Broken => 'broken', Overcast => 'overcast',
                    'Solid Overcast' => 'overcast');
        $sky = "$kind{$1}:$2";
    }
    printf "%s %s %s %s %s %s %s %s %d %s %s\n", $m->{SITE} // '-', $m->{WIND_DIR_DEG} // -1, $m->{WIND_KTS} // -1,
        $m->{WIND_GUST_KTS} || 0, $vis, $m->{TEMP_C} // -99, $m->{DEW_C} // -99, $m->{ALT} // -1, $more, $wx, $sky;
}
